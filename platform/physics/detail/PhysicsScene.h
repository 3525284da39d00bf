#pragma once
// The simulation behind the physics components: one Bullet world with its
// objects, contact tracking, filters, queries and hinges. Bullet types stay
// in the .cpp; this header only names them.
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class btRigidBody;
class btCollisionShape;
class btTriangleMesh;
class btHingeConstraint;

namespace eng::detail {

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

struct PhysHinge;

struct PhysObject {
    std::string name;
    void* owner = nullptr;  // the component that made it
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    BodySpec body;
    Vec3 centreOffset{0, 0, 0};  // scaled shape centre in the pivot's frame
    ShapeKind shapeKind = ShapeKind::Box;

    // Owned by the scene.
    btRigidBody* rb = nullptr;
    btCollisionShape* shape = nullptr;
    btTriangleMesh* mesh = nullptr;
    std::vector<PhysHinge*> hinges;
    Vec3 stepStartVelocity{0, 0, 0};         // for the impact velocity of new contacts
    Vec3 stepStartAngularVelocity{0, 0, 0};
    std::vector<Vec3> meshVertices;  // scaled, pivot frame (navigation and debug)
    std::vector<uint32_t> meshIndices;
    bool inWorld = false;

    bool IsBody() const { return body.kind == BodyKind::Kinematic || body.kind == BodyKind::Dynamic; }
    bool IsDynamic() const { return body.kind == BodyKind::Dynamic; }
};

struct PhysHinge {
    std::string name;
    PhysObject* body = nullptr;       // null once the body is gone
    PhysObject* connected = nullptr;  // null: hinged to the world
    btHingeConstraint* constraint = nullptr;
    bool inWorld = false;
    bool useLimits = false;
    float minAngle = 0, maxAngle = 0;  // degrees
    bool useMotor = false;
    float targetVelocity = 0;  // degrees per second
    float force = 0;
    bool freeSpin = false;
    float angle = 0;     // degrees, after the last step
    float velocity = 0;  // degrees per second over the last step
};

struct RayHitInfo {
    PhysObject* object = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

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

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void SetGravity(const Vec3& g);
    Vec3 Gravity() const;

    // Bad sizes, poses or meshes write one console error naming `name` and
    // return null; the object then takes no part in the simulation.
    PhysObject* Create(const std::string& name, const ShapeSpec& shape, const BodySpec& body, const Vec3& pivot,
                       const Quat& rotation, void* owner, int layer, bool trigger);
    // Pairs the object was in end now; their exits are appended to `exits`.
    // Those events still name `o`, which is freed: compare it, never read it.
    void Destroy(PhysObject* o, std::vector<ContactEvent>* exits);
    void SetEnabled(PhysObject* o, bool enabled, std::vector<ContactEvent>* exits);
    // Rebuilds the shape (size edits, crouching). False and one console error on bad input.
    bool ReplaceShape(PhysObject* o, const ShapeSpec& shape);
    void SetTrigger(PhysObject* o, bool trigger);
    void SetLayer(PhysObject* o, int layer);
    void SetBody(PhysObject* o, const BodySpec& body);

    // Pivot pose: the owning object's transform.
    void SetPose(PhysObject* o, const Vec3& pivot, const Quat& rotation);
    void GetPose(const PhysObject* o, Vec3& pivot, Quat& rotation) const;
    // Kinematic move over one step: the body gets the velocity that carries it there.
    void MoveKinematic(PhysObject* o, const Vec3& pivot, const Quat& rotation, float dt);

    Vec3 Velocity(const PhysObject* o) const;
    void SetVelocity(PhysObject* o, const Vec3& v);
    Vec3 AngularVelocity(const PhysObject* o) const;  // radians per second
    void SetAngularVelocity(PhysObject* o, const Vec3& w);
    void AddForce(PhysObject* o, const Vec3& force, ForceMode mode);
    void AddForceAtPosition(PhysObject* o, const Vec3& force, const Vec3& point, ForceMode mode);
    void AddTorque(PhysObject* o, const Vec3& torque, ForceMode mode);
    void WakeUp(PhysObject* o);
    bool IsSleeping(const PhysObject* o) const;
    Vec3 WorldCentreOfMass(const PhysObject* o) const;
    void Bounds(const PhysObject* o, Vec3& min, Vec3& max) const;

    // One fixed step; trigger and collision changes are appended to `events`.
    void Step(float dt, std::vector<ContactEvent>& events);

    void IgnorePair(PhysObject* a, PhysObject* b, bool ignore);
    bool PairIgnored(const PhysObject* a, const PhysObject* b) const;
    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;

    bool queriesHitTriggers = true;
    bool HitTriggers(QueryTriggers q) const {
        return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers);
    }

    // Rays and casts do not report colliders they start inside.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, bool hitTriggers,
                 RayHitInfo& hit) const;
    std::vector<RayHitInfo> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                                       bool hitTriggers) const;
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t mask,
                    bool hitTriggers, RayHitInfo& hit) const;
    std::vector<PhysObject*> OverlapSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) const;
    bool CheckSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) const;

private:
    std::vector<PhysObject*> SphereOverlap(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers,
                                           bool firstOnly) const;

public:

    // For the character capsule: sweeps an upright capsule (centre to centre)
    // against everything solid that `self` may touch. Hits the capsule moves
    // away from are skipped, so it can leave surfaces it starts touching.
    bool SweepCapsule(const PhysObject* self, float radius, float height, const Vec3& from, const Vec3& to,
                      SweepHit& hit) const;
    std::vector<Penetration> CapsulePenetrations(const PhysObject* self) const;

    // A hinge on a dynamic or kinematic body; `connected` may be null (hinged
    // to the world). Anchor and axis are in the body's pivot frame.
    PhysHinge* CreateHinge(const std::string& name, PhysObject* body, PhysObject* connected, const Vec3& anchor,
                           const Vec3& axis);
    void DestroyHinge(PhysHinge* h);
    void ApplyHingeSettings(PhysHinge* h);
    float HingeAngle(const PhysHinge* h) const;     // degrees
    float HingeVelocity(const PhysHinge* h) const;  // degrees per second

    // Wireframes of every enabled collider, as pairs of points.
    void AppendDebugLines(std::vector<Vec3>& lines) const;
    // Triangles of every static, enabled, solid collider in world space (for navigation).
    void AppendStaticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;
    int ObjectCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::detail
