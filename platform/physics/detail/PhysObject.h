#pragma once
// What the physics world keeps for one enabled collider: what it last handed
// the simulation (so edits are noticed) and the Bullet objects it owns. Only
// the physics library's .cpp files include this.
#include "platform/core/Ref.h"
#include "platform/physics/detail/SimTypes.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

namespace eng::detail {

struct StaticGroup;
struct PhysJoint;

// Bullet objects name what they belong to by user index: an index into the
// registry, and in the second index which registry.
enum BulletOwner : int { kOwnedByCollider = 0, kOwnedByGroup = 1 };

struct PhysObject {
    // The collider and the world's bookkeeping for it.
    Collider* collider = nullptr;
    Ref<Collider> ref;
    int id = -1;                // index in the registry
    std::string name;           // its object's name, for console lines
    Ref<RigidBody> body;        // the body carrying it, if any
    bool primary = false;       // the body simulates with this collider
    BodySpec requested;         // as last asked of the simulation
    uint64_t stamp = ~0ull;     // its transform's change stamp when last synced
    Vec4 sizeKey{0};
    Vec3 center{0};
    Vec3 scale{1};
    bool lastTrigger = false;
    int lastLayer = 0;
    bool movedLastStep = false;
    bool refusedForPose = false;  // left out for where it was, not for its shape
    bool mayGroup = true;         // false once it moved or changed: it keeps a body of its own
    const void* waitsIn = nullptr;  // the root whose group it would found with the next box to come

    // The simulation's side.
    int layer = 0;
    bool trigger = false;
    bool queryOnly = false;  // meets only bodies that move by themselves and capsules
    BodySpec spec;
    ShapeKind shapeKind = ShapeKind::Box;
    Vec3 centreOffset{0, 0, 0};  // scaled shape centre in the pivot's frame
    std::unique_ptr<btTriangleMesh> mesh;  // the triangles a mesh shape reads
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rb;  // null while the shape is a child of a static group
    StaticGroup* group = nullptr;
    int child = -1;  // its index among the group's children
    std::vector<PhysJoint*> joints;
    Vec3 stepStartVelocity{0, 0, 0};  // for the impact velocity of new contacts
    Vec3 stepStartAngularVelocity{0, 0, 0};
    std::vector<Vec3> meshVertices;  // scaled, pivot frame (navigation and debug)
    std::vector<uint32_t> meshIndices;
    bool inWorld = false;

    bool built() const { return shape != nullptr; }
    bool IsBody() const { return spec.kind == BodyKind::Kinematic || spec.kind == BodyKind::Dynamic; }
    bool IsDynamic() const { return spec.kind == BodyKind::Dynamic; }
    bool IsCharacter() const { return spec.kind == BodyKind::Character; }
    bool Moves() const { return IsBody() || IsCharacter(); }
};

// Still, solid boxes under one root object and on one layer share a Bullet
// body: one compound shape whose children are the boxes' own shapes.
struct StaticGroup {
    int id = -1;
    const void* root = nullptr;  // the root object, compared only
    int layer = 0;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> rb;
    // Member i is child i of the compound. A member that leaves leaves a hole
    // (its child an empty shape outside the compound's tree), so the child
    // indices that contacts carry never shift.
    std::vector<PhysObject*> members;
    PhysObject* standIn = nullptr;  // a member still in it: filters ask it for the group
    int live = 0;
    btEmptyShape hole;
};

struct PhysJoint {
    JointKind kind = JointKind::Hinge;
    std::string name;
    PhysObject* body = nullptr;       // null once the body is gone
    PhysObject* connected = nullptr;  // null: held to the world
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;

    // Hinge settings.
    bool useLimits = false;
    float minAngle = 0, maxAngle = 0;  // degrees
    bool useMotor = false;
    float targetVelocity = 0;  // degrees per second
    float force = 0;
    bool freeSpin = false;
    float angle = 0;     // degrees, after the last step
    float velocity = 0;  // degrees per second over the last step

    // Cone-twist settings, degrees.
    float swingSpan1 = 45, swingSpan2 = 45, twistSpan = 45;
};

}  // namespace eng::detail
