#pragma once
// The simulation behind a physics world: the Bullet world and every Bullet
// object in it, owned here (records by the registry, groups and joints by
// this class), the pair filter and the contact tracker. Queries live in
// Queries; the component side lives in PhysicsWorld.
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/PhysObject.h"
#include "platform/physics/detail/Registry.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng::detail {

class Simulation : private btOverlapFilterCallback {
public:
    Simulation();
    ~Simulation() override;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }
    // Bullet's query calls are not const, though they change nothing the simulation keeps.
    BulletWorld& bullet() const { return *bullet_; }
    const PairFilter& filter() const { return filter_; }

    void SetGravity(const Vec3& g);
    Vec3 Gravity() const;

    // Puts a record into the simulation. Bad sizes, poses or meshes write one
    // console error naming the object and return false; the record then
    // stays out. Still, solid boxes with the same non-null `groupRoot` and
    // layer share one Bullet body once there are two of them.
    bool Build(PhysObject& o, const ShapeSpec& shape, const BodySpec& body, const Vec3& pivot, const Quat& rotation,
               int layer, bool trigger, const void* groupRoot);
    // Takes the record's Bullet objects away; its pairs end now, their exits
    // appended to `exits`. Joints on it lose their constraint.
    void Unbuild(PhysObject& o, std::vector<ContactEvent>* exits);
    // A grouped box that is about to move or change gets a body of its own.
    void Ungroup(PhysObject& o);
    // Rebuilds the shape (size edits, crouching). False and one console error on bad input.
    bool ReplaceShape(PhysObject& o, const ShapeSpec& shape);
    void SetTrigger(PhysObject& o, bool trigger);
    void SetLayer(PhysObject& o, int layer);
    void SetBody(PhysObject& o, const BodySpec& body);

    // Pivot pose: the owning object's transform.
    void SetPose(PhysObject& o, const Vec3& pivot, const Quat& rotation);
    void GetPose(const PhysObject& o, Vec3& pivot, Quat& rotation) const;
    // Kinematic move over one step: the body gets the velocity that carries it there.
    void MoveKinematic(PhysObject& o, const Vec3& pivot, const Quat& rotation, float dt);
    btTransform WorldTransform(const PhysObject& o) const;

    Vec3 Velocity(const PhysObject& o) const;
    void SetVelocity(PhysObject& o, const Vec3& v);
    Vec3 AngularVelocity(const PhysObject& o) const;  // radians per second
    void SetAngularVelocity(PhysObject& o, const Vec3& w);
    void AddForce(PhysObject& o, const Vec3& force, ForceMode mode);
    void AddForceAtPosition(PhysObject& o, const Vec3& force, const Vec3& point, ForceMode mode);
    void AddTorque(PhysObject& o, const Vec3& torque, ForceMode mode);
    void WakeUp(PhysObject& o);
    bool IsSleeping(const PhysObject& o) const;
    Vec3 WorldCentreOfMass(const PhysObject& o) const;
    void Bounds(const PhysObject& o, Vec3& min, Vec3& max) const;

    // One fixed step; trigger and collision changes are appended to `events`.
    void Step(float dt, std::vector<ContactEvent>& events);

    void IgnorePair(PhysObject& a, PhysObject& b, bool ignore);
    void SetQueryOnly(PhysObject& o, bool on);
    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return filter_.LayersCollide(a, b); }

    bool queriesHitTriggers = true;
    bool HitTriggers(QueryTriggers q) const {
        return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers);
    }

    // A joint on a dynamic or kinematic body; `connected` may be null (held
    // to the world). Anchor and axes are in the body's pivot frame; the
    // second axis orients a cone-twist joint's swing limits.
    PhysJoint* CreateJoint(JointKind kind, const std::string& name, PhysObject* body, PhysObject* connected,
                           const Vec3& anchor, const Vec3& axis, const Vec3& secondAxis);
    void DestroyJoint(PhysJoint* j);
    void ApplyJointSettings(PhysJoint* j);

    // Wireframes of every collider in the simulation, as pairs of points.
    void AppendDebugLines(std::vector<Vec3>& lines) const;
    // Triangles of every still, solid collider in world space (for navigation).
    void AppendStaticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;
    // Bullet bodies in the world (grouped boxes count once per group).
    int BodyCount() const;

private:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    void Refilter(PhysObject& o);
    void AddToWorld(PhysObject& o);
    void RemoveFromWorld(PhysObject& o);
    void AddJoint(PhysJoint* j);
    void RemoveJoint(PhysJoint* j);
    void ApplyBodySettings(PhysObject& o);
    void DriveHinge(PhysJoint* j, float dt);
    btTransform BodyTransform(const PhysObject& o, const Vec3& pivot, const Quat& rot) const;
    void MakeOwnBody(PhysObject& o, const btTransform& pose);
    // Static groups.
    void Join(PhysObject& o, const void* root, const btTransform& pose);
    void Leave(PhysObject& o);
    void StopWaiting(PhysObject& o);
    void DropGroupContacts(const StaticGroup& g, int child);
    void Compact(StaticGroup& g);
    void WakePartners(const PhysObject& o);

    std::unique_ptr<BulletWorld> bullet_;
    Registry registry_;
    PairFilter filter_;
    ContactTracker contacts_;
    std::vector<std::unique_ptr<StaticGroup>> groups_;
    std::map<std::pair<const void*, int>, StaticGroup*> groupByKey_;
    // A box alone on its root and layer keeps a plain body (a group of one
    // would only cost more) until a second one comes.
    std::map<std::pair<const void*, int>, PhysObject*> waiting_;
    std::vector<std::unique_ptr<PhysJoint>> joints_;
};

}  // namespace eng::detail
