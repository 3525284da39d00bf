#pragma once
// Small value types shared by the physics interface.
#include <cstdint>

#include "platform/core/Layers.h"

namespace eng {

// How a force passed to a rigid body is applied.
enum class ForceMode {
    Force,           // mass-dependent, spread over the fixed step
    Acceleration,    // mass-independent, spread over the fixed step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// Where the character capsule touched something during its last move.
namespace CollisionFlags {
enum : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
}

// Rigid-body freezes; the values match the ones level data stores.
namespace RigidbodyConstraints {
enum : unsigned {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
}

}  // namespace eng
