#pragma once
// The physics of one world, and the one object the physics components talk
// to: it keeps the simulation in step with the scene's colliders, bodies and
// joints, answers queries, runs the simulation in the fixed step and
// delivers trigger and collision hooks after it. The simulation itself (the
// Bullet world and everything in it) is private to the physics library.
#include "platform/core/Bounds.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class RigidBody;
class Joint;
class CharacterCapsule;
class SceneObject;

namespace detail {
class Simulation;
struct PhysObject;
struct ContactEvent;
}  // namespace detail

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int Order() const override { return -100; }
    void FixedStep(World& world, float dt) override;
    void AfterFixedStep(World& world) override;
    // While a scene's objects go, their trigger and collision exits are not
    // delivered: the hooks would run on a level that is being taken down.
    void OnSceneUnloading(World&) override { unloading_ = true; }
    void OnSceneLoaded(World&) override { unloading_ = false; }

    // Queries (see Physics for the meaning).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t mask,
                 QueryTriggers triggers) const;
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                                       QueryTriggers triggers) const;
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                    uint32_t mask, QueryTriggers triggers) const;
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t mask, QueryTriggers triggers) const;
    bool CheckSphere(const Vec3& center, float radius, uint32_t mask, QueryTriggers triggers) const;

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // A collider that only queries (rays, casts, overlaps) and moving bodies
    // need to find: it meets no still collider and no other such collider, so
    // its contacts with them are never worked out. Animated ragdoll bones.
    void SetQueryOnly(Collider& c, bool on);
    bool IsQueryOnly(const Collider& c) const;
    Vec3 gravity() const;
    void SetGravity(const Vec3& g);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    // Collider wireframes as pairs of points, for the debug view.
    void AppendDebugLines(std::vector<Vec3>& lines) const;
    // World-space triangles of the enabled, solid colliders without a body.
    void AppendStaticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;
    // Bodies the simulation holds. Still boxes without a body share one per
    // root object and layer; each keeps its own identity in queries and hooks.
    int SimulatedBodyCount() const;

    // Called by the components.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void RefreshBodies(SceneObject& object);
    void RegisterJoint(Joint& j);
    void UnregisterJoint(Joint& j);
    void ApplyBody(RigidBody& body);
    Bounds ColliderBounds(const Collider& c) const;
    unsigned MoveCapsule(CharacterCapsule& capsule, const Vec3& delta);
    void PlaceCapsule(CharacterCapsule& capsule);

    // A rigid body's simulated state; nothing (or zero) for a body outside the simulation.
    Vec3 Velocity(const RigidBody& body) const;
    void SetVelocity(RigidBody& body, const Vec3& v);
    Vec3 AngularVelocity(const RigidBody& body) const;  // radians per second
    void SetAngularVelocity(RigidBody& body, const Vec3& w);
    void AddForce(RigidBody& body, const Vec3& force, ForceMode mode);
    void AddForceAtPosition(RigidBody& body, const Vec3& force, const Vec3& point, ForceMode mode);
    void AddTorque(RigidBody& body, const Vec3& torque, ForceMode mode);
    void WakeUp(RigidBody& body);
    bool IsSleeping(const RigidBody& body) const;
    Vec3 WorldCenterOfMass(const RigidBody& body) const;

private:
    struct JointEntry;
    struct PendingContact;
    static detail::PhysObject* Built(const Collider& c);
    detail::PhysObject* BodyOf(const RigidBody& body) const;
    void Build(detail::PhysObject& o);
    void Sync(detail::PhysObject& o, float dt);
    void SyncJoint(JointEntry& e);
    void Deliver(const std::vector<PendingContact>& contacts);
    bool InIgnoredPair(const Collider& c) const;

    std::unique_ptr<detail::Simulation> sim_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored_;
    std::vector<Ref<Collider>> queryOnly_;
    std::vector<detail::ContactEvent> events_;
    std::vector<PendingContact> pending_;  // this step's contacts, held weakly until delivered
    std::vector<std::pair<int, detail::PhysObject*>> moved_;  // dynamic bodies to write back, by depth
    bool unloading_ = false;
};

}  // namespace eng
