#pragma once
// Plain descriptions passed between the physics world and its simulation:
// shapes, body kinds, contact events and query hits. No Bullet types here.
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <vector>

namespace eng::detail {

struct PhysObject;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's local space. `centre` and the sizes are
// unscaled; `scale` is the object's world scale.
struct ShapeSpec {
    ShapeKind kind = ShapeKind::Box;
    Vec3 size{1, 1, 1};   // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: end to end
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    std::vector<Vec3> vertices;  // mesh
    std::vector<uint32_t> indices;
    Vec3 centre{0, 0, 0};
    Vec3 scale{1, 1, 1};
};

enum class BodyKind {
    Static,     // a collider without a body; may be moved by its transform
    Kinematic,  // a body that follows its transform
    Dynamic,    // a body the simulation moves
    Character,  // the character capsule: moved by its own sweeps, solid to bodies
};

struct BodySpec {
    BodyKind kind = BodyKind::Static;
    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    unsigned constraints = RigidbodyConstraints::None;
};

enum class JointKind { Hinge, ConeTwist };

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// `normal` points from b towards a; `relativeVelocity` is b's velocity
// minus a's at the contact.
struct ContactEvent {
    ContactKind kind;
    PhysObject* a = nullptr;
    PhysObject* b = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

struct RayHitInfo {
    PhysObject* object = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

struct SweepHit {
    PhysObject* object = nullptr;
    float fraction = 1;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
};

struct Penetration {
    PhysObject* object = nullptr;
    Vec3 normal{0, 0, 0};  // push direction out of the other object
    float depth = 0;
};

}  // namespace eng::detail
