#pragma once
// The physics of one world: keeps the simulation in step with the scene's
// colliders, bodies and hinges, runs it in the fixed step and delivers
// trigger and collision hooks after it.
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Collider;
class RigidBody;
class HingeJoint;
class CharacterCapsule;
class SceneObject;

namespace detail {
class PhysicsScene;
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
    Vec3 gravity() const;
    void SetGravity(const Vec3& g);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    // Collider wireframes as pairs of points, for the debug view.
    void AppendDebugLines(std::vector<Vec3>& lines) const;
    // World-space triangles of the enabled, solid colliders without a body.
    void AppendStaticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

    // Called by the components.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void RefreshBodies(SceneObject& object);
    void RegisterHinge(HingeJoint& h);
    void UnregisterHinge(HingeJoint& h);
    void ApplyBody(RigidBody& body);
    detail::PhysicsScene& scene() { return *scene_; }
    const detail::PhysicsScene& scene() const { return *scene_; }
    static Collider* ColliderOf(const detail::PhysObject* o);
    static detail::PhysObject* ObjectOf(const Collider& c);
    // The simulated object of a body (its main collider's), or null.
    static detail::PhysObject* BodyObject(const RigidBody& body);
    unsigned MoveCapsule(CharacterCapsule& capsule, const Vec3& delta);
    void PlaceCapsule(CharacterCapsule& capsule);

private:
    struct Entry;
    struct HingeEntry;
    Entry* Find(const Collider& c);
    const Entry* Find(const Collider& c) const;
    void Create(Entry& e);
    void Sync(Entry& e, float dt);
    void SyncHinge(HingeEntry& h);
    struct PendingContact;
    void Deliver(const std::vector<PendingContact>& contacts);

    std::unique_ptr<detail::PhysicsScene> scene_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<HingeEntry>> hinges_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored_;
    std::vector<detail::ContactEvent> events_;
    std::vector<PendingContact> pending_;  // this step's contacts, held weakly until delivered
    std::vector<std::pair<int, Entry*>> moved_;  // dynamic bodies to write back, by depth
    bool unloading_ = false;
    std::unordered_map<const Collider*, Entry*> index_;
};

}  // namespace eng
