/*
 * Keeps collider records, Bullet bodies and joints in step with each other and advances them by
 * the time given. A collider gets a body of its own or, for still boxes that share a root and a
 * layer, a place in one compound body. A grouped box has inWorld set but no `rb`, and a change of
 * its shape, layer, trigger option or pose first gives it its own body through Ungroup. Setters
 * write the record, pass it on to Bullet and, where filtering changes, have the pairs decided
 * again. Step drives the hinges, runs Bullet and then reports contacts.
 */
#include "platform/physics/detail/Simulation.h"

#include "platform/core/Log.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::detail {
namespace {

// A body falls asleep once it has moved slower than this (metres and radians
// per second) for the deactivation time: settled, not merely slow. Bullet's
// own 0.8 m/s and 1 rad/s froze a ball setting off down a gentle slope
// before it had got going, and a box still sliding at a slow walk.
constexpr btScalar kSleepSpeed = 0.1;
constexpr btScalar kSleepTurn = 0.15;

// Damping that matches "drag": each step keeps 1 / (1 + drag * dt) of the
// velocity, at the fixed step the game runs.
btScalar DragToDamping(float drag) {
    // Written so that a drag that is not a number also ends up as no damping.
    if (!(drag > 0)) return 0;
    const double dt = 0.02;
    // Bullet multiplies velocity by (1 - damping) to the power dt, so the share kept in a step is
    // raised to a whole second. Drag 1 keeps 1 / 1.02 per step, which is about 0.37 per second and
    // a damping of about 0.63.
    const double keep = std::pow(1.0 + drag * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

// The rotation need not have unit length, but it must have enough length to be normalised.
bool ValidPose(const Vec3& p, const Quat& q) { return IsFinite(p) && IsFinite(q) && glm::length(q) > 1e-4f; }

// Compares exactly, without a tolerance: the smallest change of position or rotation counts as a
// move.
bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Turns Bullet's debug drawing into a flat list of points in which each two in a row are one line.
// Colours are dropped, and the other drawing calls do nothing.
class LineCollector : public btIDebugDraw {
public:
    explicit LineCollector(std::vector<Vec3>& out) : out_(out) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        out_.push_back(FromBt(from));
        out_.push_back(FromBt(to));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }

private:
    std::vector<Vec3>& out_;
};

// The cast is unchecked: call it only for a joint of kind Hinge that still has its constraint.
btHingeConstraint& HingeOf(PhysJoint& j) { return static_cast<btHingeConstraint&>(*j.constraint); }

}  // namespace

Simulation::Simulation() : bullet_(std::make_unique<BulletWorld>()) {
    // From here on Bullet asks needBroadphaseCollision whenever two bounds begin to overlap.
    bullet_->world.getPairCache()->setOverlapFilterCallback(this);
}

// Bullet's world holds plain pointers to constraints and bodies, so these are taken out before
// their owners free them. Joints go first because they refer to the bodies.
Simulation::~Simulation() {
    for (auto& j : joints_) RemoveJoint(j.get());
    joints_.clear();
    registry_.ForEach([&](PhysObject& o) {
        if (o.rb && o.inWorld) bullet_->world.removeRigidBody(o.rb.get());
        o.inWorld = false;
    });
    for (auto& g : groups_)
        if (g->rb->isInWorld()) bullet_->world.removeRigidBody(g->rb.get());
}

bool Simulation::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysObject* a = registry_.Resolve(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysObject* b = registry_.Resolve(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    return filter_.Collide(a, b);
}

// Refreshing the proxy drops the body's present pairs and forms them anew, which puts them to the
// filter again.
void Simulation::Refilter(PhysObject& o) {
    if (o.inWorld && o.rb) bullet_->world.refreshBroadphaseProxy(o.rb.get());
}

void Simulation::AddToWorld(PhysObject& o) {
    if (o.inWorld || !o.rb) return;
    bullet_->world.addRigidBody(o.rb.get());
    // Set before the joints are tried, since AddJoint refuses a joint whose body is not in the
    // world.
    o.inWorld = true;
    for (PhysJoint* j : o.joints) AddJoint(j);
}

void Simulation::RemoveFromWorld(PhysObject& o) {
    if (!o.inWorld) return;
    if (o.group) {
        Leave(o);
        return;
    }
    // Joints leave before the body, or the world would go on solving a constraint on a body it no
    // longer has. They stay listed in `o.joints`, so AddToWorld can bring them back.
    for (PhysJoint* j : o.joints) RemoveJoint(j);
    bullet_->world.removeRigidBody(o.rb.get());
    o.inWorld = false;
}

// A joint enters the world only once its body, and the connected one if there is one, are in it.
// Whichever body arrives last brings the joint in through AddToWorld, so the order of arrival does
// not matter.
void Simulation::AddJoint(PhysJoint* j) {
    if (j->inWorld || !j->constraint || !j->body || !j->body->inWorld) return;
    if (j->connected && !j->connected->inWorld) return;
    // The true turns off collisions between the two linked bodies.
    bullet_->world.addConstraint(j->constraint.get(), true);
    j->inWorld = true;
}

void Simulation::RemoveJoint(PhysJoint* j) {
    if (!j->inWorld) return;
    bullet_->world.removeConstraint(j->constraint.get());
    j->inWorld = false;
}

// Writes everything in `o.spec` and `o.trigger` to the Bullet body again, whatever it held before,
// so it can be called after any change. The body's shape must be in place, because a dynamic
// body's inertia is worked out from it.
void Simulation::ApplyBodySettings(PhysObject& o) {
    btRigidBody* rb = o.rb.get();
    const BodySpec& b = o.spec;
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.kind == BodyKind::Kinematic || b.kind == BodyKind::Character) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // A trigger still forms contacts, from which events can be told, but pushes nothing.
    if (o.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb->setCollisionFlags(flags);

    if (b.kind == BodyKind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        o.shape->calculateLocalInertia(b.mass, inertia);
        rb->setMassProps(b.mass, inertia);
        rb->forceActivationState(ACTIVE_TAG);
        // Starts the sleep timer afresh, so the body gets the full waiting time under its new
        // settings.
        rb->setDeactivationTime(0);
        rb->setSleepingThresholds(kSleepSpeed, kSleepTurn);
    } else {
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        // Still colliders never wake; pairs with sleeping bodies then cost nothing.
        if (b.kind == BodyKind::Static) rb->forceActivationState(ISLAND_SLEEPING);
        else rb->forceActivationState(DISABLE_DEACTIVATION);
    }
    rb->updateInertiaTensor();
    int rbFlags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // Without this flag Bullet would give the body the world's gravity again when it is added to
    // the world or the world's gravity changes.
    if (!b.useGravity) rbFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb->setFlags(rbFlags);
    rb->setGravity(b.useGravity ? bullet_->world.getGravity() : btVector3(0, 0, 0));
    rb->setDamping(DragToDamping(b.drag), DragToDamping(b.angularDrag));
    const unsigned c = b.constraints;
    // A factor of 0 on an axis keeps forces and contacts from changing the velocity along it;
    // freezing only Y gives (1, 0, 1).
    rb->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                  c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                  c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
    rb->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                   c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                   c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
}

// The body's origin is the shape's centre, not the object's pivot. With the pivot at (10, 0, 0),
// an offset of (0, 1, 0) and a quarter turn about Z, the body sits at (9, 0, 0). GetPose undoes
// this.
btTransform Simulation::BodyTransform(const PhysObject& o, const Vec3& pivot, const Quat& rot) const {
    return ToBt(pivot + rot * o.centreOffset, rot);
}

// A grouped box has no body to ask, so its pose is the group's body times its child transform.
// Read it before Leave, which clears the group and child it depends on.
btTransform Simulation::WorldTransform(const PhysObject& o) const {
    if (o.group) return o.group->rb->getWorldTransform() * o.group->shape->getChildTransform(o.child);
    return o.rb ? o.rb->getWorldTransform() : btTransform::getIdentity();
}

void Simulation::SetGravity(const Vec3& g) {
    if (!IsFinite(g)) {
        Log::Error("Physics gravity is not a number; it is left unchanged.");
        return;
    }
    bullet_->world.setGravity(ToBt(g));
    // Bullet passes new gravity on to bodies that are awake only. This loop reaches the sleeping
    // ones too and wakes them, so that they react to it.
    registry_.ForEach([&](PhysObject& o) {
        if (!o.rb || !o.IsDynamic() || !o.spec.useGravity) return;
        o.rb->setGravity(ToBt(g));
        o.rb->activate();
    });
}

Vec3 Simulation::Gravity() const { return FromBt(bullet_->world.getGravity()); }

// Checks everything before it touches the record, so a refusal leaves `o` unbuilt. An object
// already built returns true and ignores the new values. Still boxes with a group root are merged:
// of three with the same root and layer, the first gets its own body and waits, the second founds
// the group with it, and the third joins.
bool Simulation::Build(PhysObject& o, const ShapeSpec& shape, const BodySpec& body, const Vec3& pivot,
                       const Quat& rotation, int layer, bool trigger, const void* groupRoot) {
    if (o.built()) return true;
    const std::string& name = o.name;
    if (!ValidPose(pivot, rotation)) {
        Log::Error("Collider on '" + name +
                   "' has a position or rotation that is not a number; it is left out of the physics.");
        return false;
    }
    if (body.kind == BodyKind::Dynamic && !(body.mass > 0 && std::isfinite(body.mass))) {
        Log::Error("Rigid body on '" + name + "' has a mass that is not a positive number; it is left out of the physics.");
        return false;
    }
    if (!std::isfinite(body.drag) || !std::isfinite(body.angularDrag)) {
        Log::Error("Rigid body on '" + name + "' has a drag that is not a number; it is left out of the physics.");
        return false;
    }
    BuiltShape built;
    std::string error;
    if (!BuildShape(shape, body.kind == BodyKind::Dynamic, built, error)) {
        Log::Error("Collider on '" + name + "' " + error + "; it is left out of the physics.");
        return false;
    }
    o.layer = std::clamp(layer, 0, 31);
    o.trigger = trigger;
    o.spec = body;
    o.shapeKind = shape.kind;
    o.mesh = std::move(built.mesh);
    o.shape = std::move(built.shape);
    o.centreOffset = built.centreOffset;
    o.meshVertices = std::move(built.meshVertices);
    o.meshIndices = std::move(built.meshIndices);
    // Must follow the assignment of `o.centreOffset`, which BodyTransform reads.
    const btTransform pose = BodyTransform(o, pivot, rotation);
    // Only still, solid boxes may share a body: the group has one pose, one layer and one filter
    // verdict for all its members.
    if (!groupRoot || !o.mayGroup || shape.kind != ShapeKind::Box || body.kind != BodyKind::Static || trigger) {
        MakeOwnBody(o, pose);
        return true;
    }
    const std::pair<const void*, int> key{groupRoot, o.layer};
    if (groupByKey_.count(key)) {
        Join(o, groupRoot, pose);
        return true;
    }
    auto waiting = waiting_.find(key);
    if (waiting == waiting_.end()) {
        MakeOwnBody(o, pose);
        o.waitsIn = groupRoot;
        waiting_[key] = &o;
        return true;
    }
    // The second box founds the group with the first, whose own body gives way.
    PhysObject& first = *waiting->second;
    waiting_.erase(waiting);
    first.waitsIn = nullptr;
    // A copy, not a reference: the body it comes from is freed two lines below.
    const btTransform firstPose = first.rb->getWorldTransform();
    RemoveFromWorld(first);
    first.rb.reset();
    Join(first, groupRoot, firstPose);
    // Bodies asleep on the first box rested on the body just freed; awake, they find the compound
    // in the next step.
    WakePartners(first);
    Join(o, groupRoot, pose);
    return true;
}

void Simulation::StopWaiting(PhysObject& o) {
    if (!o.waitsIn) return;
    // The key is made from the present layer, so this must run before the layer is changed.
    waiting_.erase({o.waitsIn, o.layer});
    o.waitsIn = nullptr;
}

// Starts with mass 0 as a placeholder; ApplyBodySettings then sets the real kind and mass. The
// user indices must be set before AddToWorld, because adding the body already asks the filter,
// which resolves it through them.
void Simulation::MakeOwnBody(PhysObject& o, const btTransform& pose) {
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, o.shape.get());
    ci.m_startWorldTransform = pose;
    ci.m_friction = 0.6;
    ci.m_restitution = 0;
    o.rb = std::make_unique<btRigidBody>(ci);
    o.rb->setUserIndex(o.id);
    o.rb->setUserIndex2(kOwnedByCollider);
    ApplyBodySettings(o);
    AddToWorld(o);
}

// Puts the box into the group for its root and layer and founds that group if there is none. The
// group's body stays at the world origin, so a box's world pose serves as its child transform
// unchanged.
void Simulation::Join(PhysObject& o, const void* root, const btTransform& pose) {
    // A missing key makes a null entry, and `slot` refers to that entry, so the assignment below
    // also files the new group in the map.
    StaticGroup*& slot = groupByKey_[{root, o.layer}];
    if (!slot) {
        auto g = std::make_unique<StaticGroup>();
        g->root = root;
        g->layer = o.layer;
        g->shape = std::make_unique<btCompoundShape>(true);
        // Registering gives the group its id, which the body's user index needs further down.
        registry_.AddGroup(*g);
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, g->shape.get());
        ci.m_friction = 0.6;
        ci.m_restitution = 0;
        g->rb = std::make_unique<btRigidBody>(ci);
        g->rb->setUserIndex(g->id);
        g->rb->setUserIndex2(kOwnedByGroup);
        g->rb->setCollisionFlags(g->rb->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        g->rb->forceActivationState(ISLAND_SLEEPING);
        slot = g.get();
        groups_.push_back(std::move(g));
    }
    StaticGroup& g = *slot;
    o.group = &g;
    // A box's child index in the compound is also its place in `members`; the registry and Leave
    // rely on the two staying equal.
    o.child = g.shape->getNumChildShapes();
    g.shape->addChildShape(pose, o.shape.get());
    g.members.push_back(&o);
    ++g.live;
    if (!g.standIn) g.standIn = &o;
    o.inWorld = true;
    // An empty compound has no bounds: the body joins the world with its first box.
    if (!g.rb->isInWorld()) bullet_->world.addRigidBody(g.rb.get());
    else bullet_->world.updateSingleAabb(g.rb.get());
}

void Simulation::DropGroupContacts(const StaticGroup& g, int child) {
    // Contacts carry the child they came from. A sleeping body's contacts
    // are not refreshed, so without this it would go on resting on a box
    // that has gone.
    btCollisionDispatcher& d = bullet_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        // The group may be either body of a contact pair, and that decides which of the two child
        // indices is its own.
        const bool first = m->getBody0() == g.rb.get();
        if (!first && m->getBody1() != g.rb.get()) continue;
        // Runs backwards because removing a point moves the last one into its place; going
        // forwards would skip that one.
        for (int c = m->getNumContacts() - 1; c >= 0; --c) {
            const btManifoldPoint& p = m->getContactPoint(c);
            if ((first ? p.m_index0 : p.m_index1) == child) m->removeContactPoint(c);
        }
    }
}

// Takes one box out of its group and leaves it with neither group nor body. The child's slot stays
// as a hole, because Bullet fills a removed child's place with the last one, and that box's index
// would then be wrong.
void Simulation::Leave(PhysObject& o) {
    StaticGroup& g = *o.group;
    const int i = o.child;
    btCompoundShapeChild& ch = g.shape->getChildList()[i];
    if (btDbvt* tree = g.shape->getDynamicAabbTree(); tree && ch.m_node) {
        // Without its leaf in the tree the hole is no longer visited when the compound is
        // searched.
        tree->remove(ch.m_node);
        ch.m_node = nullptr;
    }
    // The slot must not go on pointing at the box's own shape, which may soon be freed.
    ch.m_childShape = &g.hole;
    ch.m_childShapeType = g.hole.getShapeType();
    ch.m_childMargin = g.hole.getMargin();
    g.members[static_cast<size_t>(i)] = nullptr;
    --g.live;
    o.group = nullptr;
    o.child = -1;
    o.inWorld = false;
    if (g.standIn == &o) {
        g.standIn = nullptr;
        for (PhysObject* m : g.members)
            if (m) {
                g.standIn = m;
                break;
            }
    }
    DropGroupContacts(g, i);
    if (g.live > 0) {
        const int holes = static_cast<int>(g.members.size()) - g.live;
        // Both conditions must hold: 9 holes with 3 boxes left lead to a rebuild, 8 holes with 3
        // boxes do not, and neither do 10 holes with 10 boxes.
        if (holes > 8 && holes > g.live) {
            Compact(g);
            return;
        }
        g.shape->recalculateLocalAabb();
        bullet_->world.updateSingleAabb(g.rb.get());
        return;
    }
    // The last box has gone. The body leaves the world and the registry and the map forget the
    // group before the erase at the end frees it; `g` is dead after that.
    bullet_->world.removeRigidBody(g.rb.get());
    registry_.RemoveGroup(g);
    groupByKey_.erase({g.root, g.layer});
    groups_.erase(std::find_if(groups_.begin(), groups_.end(), [&](auto& p) { return p.get() == &g; }));
}

// A group whose boxes come and go would gather holes without end; once they
// outnumber its boxes it is built again without them. The child indices
// change, so contacts with the old body end with it and the bodies touching
// it are woken to find the new one.
void Simulation::Compact(StaticGroup& g) {
    auto shape = std::make_unique<btCompoundShape>(true);
    std::vector<PhysObject*> members;
    for (size_t i = 0; i < g.members.size(); ++i) {
        PhysObject* m = g.members[i];
        if (!m) continue;
        // Boxes keep their order but close up: members A, hole, hole, B become children 0 and 1.
        m->child = static_cast<int>(members.size());
        shape->addChildShape(g.shape->getChildTransform(static_cast<int>(i)), m->shape.get());
        members.push_back(m);
    }
    bullet_->world.removeRigidBody(g.rb.get());
    // The body is given the new compound before the assignment below frees the old one.
    g.rb->setCollisionShape(shape.get());
    g.shape = std::move(shape);
    g.members = std::move(members);
    bullet_->world.addRigidBody(g.rb.get());
    for (PhysObject* m : g.members) WakePartners(*m);
}

void Simulation::WakePartners(const PhysObject& o) {
    contacts_.ForEachPartner(&o, [](PhysObject& other) {
        // Partners that belong to a group have no body of their own, and still or kinematic ones
        // need no waking.
        if (other.rb && other.IsDynamic()) other.rb->activate();
    });
}

// Gives a grouped box its own body in the same pose, and takes a waiting box off the waiting list.
// Either way mayGroup is cleared, so the box does not enter a group again. An object that is
// neither is left as it is.
void Simulation::Ungroup(PhysObject& o) {
    if (o.waitsIn) {
        StopWaiting(o);
        o.mayGroup = false;
    }
    if (!o.group) return;
    // Read first, since Leave clears the link to the group that the pose comes from.
    const btTransform pose = WorldTransform(o);
    Leave(o);
    o.mayGroup = false;
    MakeOwnBody(o, pose);
    // Bodies asleep on it touched the group; woken, they find its own body
    // in the next step and their contact goes on without a break.
    WakePartners(o);
}

// Takes the object out of the simulation and frees its Bullet parts, while the record itself
// stays. Contacts are ended first, while the object is still whole. Constraints go before the body
// they refer to, the body before its shape, and the shape before the triangles it points at.
void Simulation::Unbuild(PhysObject& o, std::vector<ContactEvent>* exits) {
    StopWaiting(o);
    contacts_.End(&o, exits);
    RemoveFromWorld(o);
    for (PhysJoint* j : o.joints) {
        // Its body left the simulation: the world builds the joint again once
        // it is back. The other end keeps it listed until the joint goes.
        RemoveJoint(j);
        j->constraint.reset();
        if (j->body == &o) j->body = nullptr;
        if (j->connected == &o) j->connected = nullptr;
    }
    o.joints.clear();
    filter_.Forget(&o);
    o.rb.reset();
    o.shape.reset();
    o.mesh.reset();
    o.meshVertices.clear();
    o.meshIndices.clear();
}

// Builds the new shape before it touches the old one, so a refused shape changes nothing. The
// pivot stays where it is and the body's centre moves: with the pivot at height 0 and the offset
// going from 1 to 2, the body rises from 1 to 2.
bool Simulation::ReplaceShape(PhysObject& o, const ShapeSpec& shape) {
    if (!o.built()) return false;
    BuiltShape built;
    std::string error;
    if (!BuildShape(shape, o.IsDynamic(), built, error)) {
        Log::Error("Collider on '" + o.name + "' " + error + "; its old shape is kept.");
        return false;
    }
    // From here on the object surely has a body of its own, which the lines below use unchecked.
    Ungroup(o);
    Vec3 pivot;
    Quat rot;
    // Must run before `o.centreOffset` changes, since the pivot is worked out from the old offset.
    GetPose(o, pivot, rot);
    const bool wasIn = o.inWorld;
    if (wasIn) RemoveFromWorld(o);
    o.rb->setCollisionShape(built.shape.get());
    // The old shape is freed here, after the body has let go of it and while the old triangle mesh
    // still exists.
    o.shape = std::move(built.shape);
    o.mesh = std::move(built.mesh);
    o.shapeKind = shape.kind;
    o.centreOffset = built.centreOffset;
    o.meshVertices = std::move(built.meshVertices);
    o.meshIndices = std::move(built.meshIndices);
    o.rb->setWorldTransform(BodyTransform(o, pivot, rot));
    o.rb->setInterpolationWorldTransform(o.rb->getWorldTransform());
    // The inertia depends on the shape, so mass and inertia have to be set again.
    ApplyBodySettings(o);
    if (wasIn) AddToWorld(o);
    return true;
}

void Simulation::SetTrigger(PhysObject& o, bool trigger) {
    if (!o.built() || o.trigger == trigger) return;
    // Groups hold no triggers, and the settings below need a body of its own.
    Ungroup(o);
    o.trigger = trigger;
    ApplyBodySettings(o);
    Refilter(o);
}

void Simulation::SetLayer(PhysObject& o, int layer) {
    if (!o.built()) return;
    layer = std::clamp(layer, 0, 31);
    if (o.layer == layer) return;
    // Must come before the new layer is stored: the waiting list and the group are both keyed by
    // the old one.
    Ungroup(o);
    o.layer = layer;
    Refilter(o);
}

// Applies a new body description to a built object. Unlike Build, which refuses bad numbers, it
// falls back: on the old mass, or 1 if that is not positive, and on default drags.
void Simulation::SetBody(PhysObject& o, const BodySpec& body) {
    if (!o.built()) return;
    if (body.kind == BodyKind::Dynamic && !(body.mass > 0 && std::isfinite(body.mass))) {
        Log::Error("Rigid body on '" + o.name + "' has a mass that is not a positive number; the old mass is kept.");
        BodySpec fixed = body;
        fixed.mass = o.spec.mass > 0 ? o.spec.mass : 1.0f;
        SetBody(o, fixed);
        return;
    }
    if (body.kind != BodyKind::Static) {
        Ungroup(o);
    } else if (o.group) {
        o.spec = body;
        return;
    }
    const bool kindChanged = body.kind != o.spec.kind;
    const bool meshHull = kindChanged && o.shapeKind == ShapeKind::Mesh;
    const bool wasIn = o.inWorld;
    // Bullet sorts bodies into still and moving ones when they are added, so a change of kind
    // needs the body taken out and put back.
    if (kindChanged && wasIn) RemoveFromWorld(o);
    o.spec = body;
    if (!std::isfinite(o.spec.drag)) o.spec.drag = 0;
    if (!std::isfinite(o.spec.angularDrag)) o.spec.angularDrag = 0.05f;
    if (meshHull) {
        // A mesh switching between moving and still changes between hull and triangles.
        ShapeSpec spec;
        spec.kind = ShapeKind::Mesh;
        // The stored vertices already carry the object's scale, so the description keeps its
        // default scale of 1; scaling again would apply it twice.
        spec.vertices = o.meshVertices;
        spec.indices = o.meshIndices;
        BuiltShape built;
        std::string error;
        if (BuildShape(spec, body.kind == BodyKind::Dynamic, built, error)) {
            o.rb->setCollisionShape(built.shape.get());
            o.shape = std::move(built.shape);
            o.mesh = std::move(built.mesh);
        }
    }
    ApplyBodySettings(o);
    if (kindChanged && wasIn) AddToWorld(o);
    else if (o.inWorld) o.rb->activate();
}

// Places the object at once, without giving it a velocity. A pose that is not valid is ignored.
void Simulation::SetPose(PhysObject& o, const Vec3& pivot, const Quat& rotation) {
    if (!o.built() || !ValidPose(pivot, rotation)) return;
    const btTransform t = BodyTransform(o, pivot, glm::normalize(rotation));
    if (o.group || o.waitsIn) {
        // Setting the same pose again must not cost a box its place in the group, so only a real
        // move breaks it out.
        if (SamePose(t, WorldTransform(o))) return;
        Ungroup(o);
    }
    o.rb->setWorldTransform(t);
    o.rb->setInterpolationWorldTransform(t);
    if (o.inWorld) {
        // Queries made before the next step then find the object in its new place.
        bullet_->world.updateSingleAabb(o.rb.get());
        if (o.IsDynamic()) o.rb->activate();
    }
}

// Undoes BodyTransform: the offset is turned by the rotation and taken off the body's origin. For
// an object that is not built, `pivot` and `rotation` keep what the caller put in them.
void Simulation::GetPose(const PhysObject& o, Vec3& pivot, Quat& rotation) const {
    if (!o.built()) return;
    const btTransform t = WorldTransform(o);
    rotation = glm::normalize(FromBt(t.getRotation()));
    pivot = FromBt(t.getOrigin()) - rotation * o.centreOffset;
}

void Simulation::MoveKinematic(PhysObject& o, const Vec3& pivot, const Quat& rotation, float dt) {
    if (!o.built() || !ValidPose(pivot, rotation)) return;
    Ungroup(o);
    const btTransform before = o.rb->getWorldTransform();
    const btTransform after = BodyTransform(o, pivot, glm::normalize(rotation));
    if (dt > 0) {
        btVector3 lin, ang;
        // The velocity is the way from the old pose to the new one over dt: 0.1 m in 0.02 s is 5
        // m/s. With dt at 0 or below the old velocity stays.
        btTransformUtil::calculateVelocity(before, after, dt, lin, ang);
        o.rb->setLinearVelocity(lin);
        o.rb->setAngularVelocity(ang);
    }
    o.rb->setWorldTransform(after);
    o.rb->setInterpolationWorldTransform(after);
    if (o.inWorld) bullet_->world.updateSingleAabb(o.rb.get());
}

Vec3 Simulation::Velocity(const PhysObject& o) const { return o.rb ? FromBt(o.rb->getLinearVelocity()) : Vec3(0); }

void Simulation::SetVelocity(PhysObject& o, const Vec3& v) {
    if (!o.rb || !o.IsDynamic() || !IsFinite(v)) return;
    o.rb->setLinearVelocity(ToBt(v));
    // A sleeping body is not moved by the step, so it has to be woken for the new velocity to
    // show.
    o.rb->activate();
}

Vec3 Simulation::AngularVelocity(const PhysObject& o) const {
    return o.rb ? FromBt(o.rb->getAngularVelocity()) : Vec3(0);
}

void Simulation::SetAngularVelocity(PhysObject& o, const Vec3& w) {
    if (!o.rb || !o.IsDynamic() || !IsFinite(w)) return;
    o.rb->setAngularVelocity(ToBt(w));
    o.rb->activate();
}

// Forces gather until the next step and act over its length; impulses change the velocity at once.
// The modes that disregard mass multiply by it, and Bullet divides it out again: a VelocityChange
// of 3 on mass 4 is an impulse of 12, which adds 3 m/s.
void Simulation::AddForce(PhysObject& o, const Vec3& force, ForceMode mode) {
    if (!o.rb || !o.IsDynamic() || !IsFinite(force)) return;
    const float m = o.spec.mass;
    btRigidBody* rb = o.rb.get();
    switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: rb->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: rb->applyCentralImpulse(ToBt(force * m)); break;
    }
    rb->activate();
}

void Simulation::AddForceAtPosition(PhysObject& o, const Vec3& force, const Vec3& point, ForceMode mode) {
    if (!o.rb || !o.IsDynamic() || !IsFinite(force) || !IsFinite(point)) return;
    const float m = o.spec.mass;
    btRigidBody* rb = o.rb.get();
    // Bullet takes the point as an offset from the centre of mass in world directions, so a force
    // through the centre gives no turn.
    const btVector3 rel = ToBt(point) - rb->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: rb->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: rb->applyForce(ToBt(force * m), rel); break;
    case ForceMode::Impulse: rb->applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: rb->applyImpulse(ToBt(force * m), rel); break;
    }
    rb->activate();
}

void Simulation::AddTorque(PhysObject& o, const Vec3& torque, ForceMode mode) {
    if (!o.rb || !o.IsDynamic() || !IsFinite(torque)) return;
    btRigidBody* rb = o.rb.get();
    // Mass-independent modes scale by the inertia so that every body turns alike.
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        const btVector3 inv = rb->getInvInertiaDiagLocal();
        // Bullet stores the inverse inertia, so it is inverted back for each axis; an axis whose
        // inverse is 0 cannot turn and gets no torque.
        const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                inv.z() > 0 ? 1 / inv.z() : 0);
        const btMatrix3x3& basis = rb->getWorldTransform().getBasis();
        // The inertia holds along the body's own axes, so the torque is turned into them, scaled,
        // and turned back. With inertia 0.5 about an axis, a VelocityChange of 2 becomes an
        // impulse of 1 and adds 2 rad/s.
        t = basis * (inertia * (basis.transpose() * t));
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) rb->applyTorque(t);
    else rb->applyTorqueImpulse(t);
    rb->activate();
}

void Simulation::WakeUp(PhysObject& o) {
    if (o.rb && o.IsDynamic()) o.rb->activate(true);
}

bool Simulation::IsSleeping(const PhysObject& o) const {
    // Static bodies carry Bullet's sleeping state all the time, so without the test for a dynamic
    // body they would count as asleep.
    return o.rb && o.IsDynamic() && o.rb->getActivationState() == ISLAND_SLEEPING;
}

Vec3 Simulation::WorldCentreOfMass(const PhysObject& o) const {
    return o.rb ? FromBt(o.rb->getCenterOfMassPosition()) : FromBt(WorldTransform(o).getOrigin());
}

void Simulation::Bounds(const PhysObject& o, Vec3& min, Vec3& max) const {
    if (!o.built()) return;
    btVector3 lo, hi;
    // Works from the shape and its pose, not from a body, so a grouped box gets its own bounds and
    // not the whole group's.
    o.shape->getAabb(WorldTransform(o), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}

// A hinge's motor cannot brake when it spins freely: it only pushes while
// slower than its target.
void Simulation::DriveHinge(PhysJoint* j, float dt) {
    btHingeConstraint& c = HingeOf(*j);
    if (!j->useMotor) {
        c.enableMotor(false);
        return;
    }
    bool push = true;
    // A free-spinning hinge with a target of 90 degrees per second is pushed at 60 and left alone
    // at 120. With a target of 0 it is not pushed at all.
    if (j->freeSpin) {
        const float target = j->targetVelocity;
        push = (target > 0 && j->velocity < target) || (target < 0 && j->velocity > target);
    }
    // Bullet limits the motor by impulse per step, so the force is multiplied by dt: 100 at 0.02 s
    // allows 2.
    c.enableAngularMotor(push, j->targetVelocity * Mathf::Deg2Rad, std::max(0.0f, j->force) * dt);
    // A motor cannot turn a body that is asleep.
    if (j->body && j->body->rb) j->body->rb->activate();
}

// The order matters: hinges are driven with the speed measured in the step before, velocities are
// saved before contacts change them, and contacts are read once Bullet has finished. A dt that is
// zero, negative or not finite does nothing.
void Simulation::Step(float dt, std::vector<ContactEvent>& events) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (auto& j : joints_)
        if (j->inWorld && j->kind == JointKind::Hinge) DriveHinge(j.get(), dt);

    registry_.ForEach([](PhysObject& o) {
        if (!o.inWorld || !o.rb || o.spec.kind == BodyKind::Static) return;
        o.stepStartVelocity = FromBt(o.rb->getLinearVelocity());
        o.stepStartAngularVelocity = FromBt(o.rb->getAngularVelocity());
    });
    // With 0 substeps Bullet takes exactly one step of length dt and neither saves up nor splits
    // time.
    bullet_->world.stepSimulation(dt, 0, dt);

    for (auto& j : joints_) {
        if (j->kind != JointKind::Hinge || !j->constraint || !j->inWorld) continue;
        const float angle = HingeOf(*j).getHingeAngle() * Mathf::Rad2Deg;
        // Measured from the angle the joint had after the last step: from 10 to 12 degrees in 0.02
        // s is 100 degrees per second.
        j->velocity = Mathf::DeltaAngle(j->angle, angle) / dt;
        j->angle = angle;
    }

    contacts_.Update(bullet_->dispatcher, registry_, events);
}

void Simulation::SetQueryOnly(PhysObject& o, bool on) {
    if (o.queryOnly == on) return;
    o.queryOnly = on;
    Refilter(o);
}

void Simulation::IgnorePair(PhysObject& a, PhysObject& b, bool ignore) {
    if (ignore) {
        // A pair switched off needs its own broadphase entries.
        Ungroup(a);
        Ungroup(b);
    }
    // When the filter reports no change, the costly rebuilding of pairs is spared.
    if (!filter_.SetPairIgnored(&a, &b, ignore)) return;
    Refilter(a);
    Refilter(b);
}

void Simulation::IgnoreLayers(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Layer collision change for layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " is outside 0 to 31; nothing changed.");
        return;
    }
    if (!filter_.SetLayersCollide(a, b, !ignore)) return;
    registry_.ForEach([&](PhysObject& o) {
        if (o.layer == a || o.layer == b) Refilter(o);
    });
    // Grouped boxes have no body for Refilter to refresh, so the shared bodies are refreshed here.
    for (auto& g : groups_)
        if (g->layer == a || g->layer == b) bullet_->world.refreshBroadphaseProxy(g->rb.get());
}

// Makes a joint from an anchor and axes in the object's own space and returns it, or null with an
// error logged. The simulation owns the joint; both bodies only list it. The pointer holds until
// DestroyJoint.
PhysJoint* Simulation::CreateJoint(JointKind kind, const std::string& name, PhysObject* body, PhysObject* connected,
                                   const Vec3& anchor, const Vec3& axis, const Vec3& secondAxis) {
    const std::string what = kind == JointKind::Hinge ? "Hinge joint" : "Cone-twist joint";
    if (!body || !body->IsBody() || !body->rb) {
        Log::Error(what + " on '" + name + "' has no rigid body; it is left out of the physics.");
        return nullptr;
    }
    if (!IsFinite(anchor) || !IsFinite(axis) || glm::length(axis) < 1e-6f || !IsFinite(secondAxis)) {
        Log::Error(what + " on '" + name + "' has an anchor or axis that is not usable; it is left out of the physics.");
        return nullptr;
    }
    // A partner without a body of its own, or the body itself as partner, leaves a joint fixed to
    // the world.
    if (connected == body || (connected && !connected->rb)) connected = nullptr;
    const Vec3 x = glm::normalize(axis);
    // The anchor is counted from the pivot, but Bullet counts from the shape's centre: an anchor
    // of 0 with an offset of 0.5 becomes -0.5.
    const btVector3 pivotInA = ToBt(anchor - body->centreOffset);
    const btTransform& ta = body->rb->getWorldTransform();
    std::unique_ptr<btTypedConstraint> c;
    if (kind == JointKind::Hinge) {
        // The hinge's zero is the pose the bodies have now, whichever way the
        // body faces: frame B is frame A as it stands in the world (or in the
        // connected body). A frame picked from the axis alone would put a door
        // turned to face east at -90 degrees, outside its own limits.
        btVector3 a1, a2;
        btPlaneSpace1(ToBt(x), a1, a2);
        // A Bullet hinge turns about its frame's Z axis, so the hinge axis fills the third column
        // and the two vectors square to it fill the others.
        const btTransform frameA(btMatrix3x3(a1.x(), a2.x(), x.x, a1.y(), a2.y(), x.y, a1.z(), a2.z(), x.z), pivotInA);
        if (connected) {
            const btTransform frameB = connected->rb->getWorldTransform().inverse() * ta * frameA;
            c = std::make_unique<btHingeConstraint>(*body->rb, *connected->rb, frameA, frameB);
        } else {
            c = std::make_unique<btHingeConstraint>(*body->rb, btTypedConstraint::getFixedBody(), frameA, ta * frameA);
        }
    } else {
        // The joint's frame: X the twist axis, Y the second axis made square to it.
        Vec3 y = secondAxis - x * glm::dot(secondAxis, x);
        // A second axis parallel to the twist axis leaves nothing to make square. A world axis
        // takes its place: Y, or X when the twist axis is itself close to Y.
        if (glm::length(y) < 1e-4f) y = std::fabs(x.y) < 0.9f ? glm::cross(Vec3(0, 1, 0), x) : glm::cross(Vec3(1, 0, 0), x);
        y = glm::normalize(y);
        const Vec3 z = glm::cross(x, y);
        const btTransform frameA(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), pivotInA);
        if (connected) {
            const btTransform frameB = connected->rb->getWorldTransform().inverse() * ta * frameA;
            c = std::make_unique<btConeTwistConstraint>(*body->rb, *connected->rb, frameA, frameB);
        } else {
            c = std::make_unique<btConeTwistConstraint>(*body->rb, frameA);
        }
    }
    auto owned = std::make_unique<PhysJoint>();
    PhysJoint* j = owned.get();
    j->kind = kind;
    j->name = name;
    j->body = body;
    j->connected = connected;
    j->constraint = std::move(c);
    joints_.push_back(std::move(owned));
    body->joints.push_back(j);
    if (connected) connected->joints.push_back(j);
    ApplyJointSettings(j);
    // Starting from the hinge's present angle keeps the first step from reading a false jump as
    // speed.
    if (kind == JointKind::Hinge) j->angle = HingeOf(*j).getHingeAngle() * Mathf::Rad2Deg;
    AddJoint(j);
    return j;
}

void Simulation::DestroyJoint(PhysJoint* j) {
    // The pointer is looked up before it is used, so null or a joint that is already gone does
    // nothing.
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](auto& p) { return p.get() == j; });
    if (it == joints_.end()) return;
    RemoveJoint(j);
    for (PhysObject* o : {j->body, j->connected})
        if (o) EraseValue(o->joints, j);
    joints_.erase(it);
}

void Simulation::ApplyJointSettings(PhysJoint* j) {
    if (!j || !j->constraint) return;
    if (j->kind == JointKind::Hinge) {
        btHingeConstraint& c = HingeOf(*j);
        if (j->useLimits && std::isfinite(j->minAngle) && std::isfinite(j->maxAngle)) {
            // The limits may be given either way round: 90 and -30 become -30 to 90.
            const float lo = std::clamp(std::min(j->minAngle, j->maxAngle), -180.0f, 180.0f);
            const float hi = std::clamp(std::max(j->minAngle, j->maxAngle), -180.0f, 180.0f);
            c.setLimit(lo * Mathf::Deg2Rad, hi * Mathf::Deg2Rad, 0.9f, 0.3f, 0.0f);
        } else {
            c.setLimit(1, -1);  // low above high: no limit
        }
        if (!std::isfinite(j->targetVelocity)) j->targetVelocity = 0;
        if (!std::isfinite(j->force)) j->force = 0;
        // Only switches the motor off; a motor in use is set up by DriveHinge in each step.
        if (!j->useMotor) c.enableMotor(false);
    } else {
        // Spans past a half turn make no cone; a span of nothing locks that axis.
        auto span = [](float degrees) { return std::isfinite(degrees) ? std::clamp(degrees, 0.0f, 179.0f) : 0.0f; };
        static_cast<btConeTwistConstraint&>(*j->constraint)
            .setLimit(span(j->swingSpan1) * Mathf::Deg2Rad, span(j->swingSpan2) * Mathf::Deg2Rad,
                      span(j->twistSpan) * Mathf::Deg2Rad);
    }
    if (j->body && j->body->rb) j->body->rb->activate();
}

// Lends the world a drawer of its own for the time of the call. The earlier drawer must be put
// back at the end, because the collector dies with this function. Grouped boxes are drawn one by
// one from their own shapes.
void Simulation::AppendDebugLines(std::vector<Vec3>& lines) const {
    LineCollector collector(lines);
    btDiscreteDynamicsWorld& world = bullet_->world;
    btIDebugDraw* previous = world.getDebugDrawer();
    world.setDebugDrawer(&collector);
    registry_.ForEach([&](const PhysObject& o) {
        if (o.inWorld) world.debugDrawObject(WorldTransform(o), o.shape.get(), btVector3(0, 1, 0));
    });
    world.setDebugDrawer(previous);
}

// Appends the solid, still colliders in world space, so the lists may already hold data. Triggers
// and bodies of other kinds are left out.
void Simulation::AppendStaticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    registry_.ForEach([&](const PhysObject& o) {
        if (!o.inWorld || o.trigger || o.spec.kind != BodyKind::Static) return;
        const btTransform t = WorldTransform(o);
        // New indices count from the vertices already in the list: the second of two boxes starts
        // at 8.
        const int base = static_cast<int>(vertices.size());
        if (o.shapeKind == ShapeKind::Mesh) {
            for (const Vec3& v : o.meshVertices) vertices.push_back(FromBt(t * ToBt(v)));
            for (uint32_t i : o.meshIndices) indices.push_back(base + static_cast<int>(i));
            return;
        }
        // Round shapes stand in as their local box; level floors and walls are boxes and meshes.
        btVector3 lo, hi;
        o.shape->getAabb(btTransform::getIdentity(), lo, hi);
        for (int i = 0; i < 8; ++i) {
            // The bits of `i` choose the corner, bit 0 for X, bit 1 for Y and bit 2 for Z, so
            // corner 5 is high X, low Y, high Z. The face table below depends on this numbering.
            const btVector3 c(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
            vertices.push_back(FromBt(t * c));
        }
        // Faces wound so that their normals point out of the box (counter-clockwise seen from outside).
        static const int faces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                         {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
        for (const auto& f : faces)
            for (int k : f) indices.push_back(base + k);
    });
}

// A group counts as one body, so this can be far lower than the number of colliders.
int Simulation::BodyCount() const { return bullet_->world.getNumCollisionObjects(); }

}  // namespace eng::detail
