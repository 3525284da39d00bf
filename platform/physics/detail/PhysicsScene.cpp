/*
 * Runs a Bullet dynamics world behind an interface of objects, hinges, steps and queries. Create
 * turns checked specs into a shape and a rigid body, and the setters write later changes into that
 * body; ApplyBodySettings is the shared place where kind, mass, trigger state and drag reach
 * Bullet. Step drives the hinges, notes velocities, advances the world and lets the contact
 * tracker turn the result into events. The broadphase asks the pair filter about new overlaps, so
 * a change to the filter's inputs is followed by Refilter. The scene owns the objects and hinges
 * whose pointers it hands out.
 */
#include "platform/physics/detail/PhysicsScene.h"

#include "platform/core/Log.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/QueryCallbacks.h"
#include "platform/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace eng::detail {
namespace {

// Bullet cannot sweep to infinity.
constexpr float kMaxQueryDistance = 100000.0f;

// Damping that matches "drag": each step keeps 1 / (1 + drag * dt) of the
// velocity, at the fixed step the game runs.
btScalar DragToDamping(float drag) {
    // Written as a negated test so that NaN also ends as no damping.
    if (!(drag > 0)) return 0;
    const double dt = 0.02;
    // Bullet multiplies velocity by (1 - damping)^dt, so the wanted factor per step is raised to 1
    // / dt here. Drag 1 gives 1.02^-50, about 0.37, hence a damping of about 0.63; over one step
    // of 0.02 that keeps 1 / 1.02, about 0.98. At other step lengths the match is no longer exact.
    const double keep = std::pow(1.0 + drag * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

// A quaternion of almost no length is refused because normalizing it would divide by nearly zero.
bool ValidPose(const Vec3& p, const Quat& q) { return IsFinite(p) && IsFinite(q) && glm::length(q) > 1e-4f; }

// Takes the lines Bullet draws and stores them as pairs of points. With no target vector set they
// are dropped.
class LineCollector : public btIDebugDraw {
public:
    std::vector<Vec3>* out = nullptr;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        if (!out) return;
        out->push_back(FromBt(from));
        out->push_back(FromBt(to));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    // Bullet asks for the mode to decide what to draw; the wireframe bit is what makes it draw
    // shapes.
    int getDebugMode() const override { return DBG_DrawWireframe; }
};

}  // namespace

struct PhysicsScene::Impl : public btOverlapFilterCallback {
    // The order of these members matters: the dispatcher takes the configuration, and the world
    // takes all four above it. Members are destroyed in reverse, so the world goes before the
    // parts it points to.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::set<PhysObject*> objects;
    std::set<PhysHinge*> hinges;
    PairFilter filter;
    ContactTracker contacts;
    mutable LineCollector lines;

    Impl() {
        world.setGravity(btVector3(0, -9.81, 0));
        // With this callback set, the pair cache asks needBroadphaseCollision instead of comparing
        // Bullet's own filter groups and masks.
        world.getPairCache()->setOverlapFilterCallback(this);
        world.setDebugDrawer(&lines);
    }

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* c0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* c1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const PhysObject* a = OwnerOf(c0);
        const PhysObject* b = OwnerOf(c1);
        // A collision object that belongs to nothing here is left to collide with whatever it
        // overlaps.
        if (!a || !b) return true;
        return filter.Collide(a, b);
    }

    // Re-runs the pair filter for one object (after its filter inputs changed).
    void Refilter(PhysObject* o) {
        // The broadphase asks the filter when an overlap is first found and then keeps the pair.
        // Refreshing the proxy drops its cached pairs and finds them anew, so both a new yes and a
        // new no take effect.
        if (o->inWorld) world.refreshBroadphaseProxy(o->rb);
    }

    void AddToWorld(PhysObject* o) {
        if (o->inWorld || !o->enabled) return;
        world.addRigidBody(o->rb);
        // Set before the hinges are tried, since AddHinge refuses a hinge whose body is not in the
        // world.
        o->inWorld = true;
        for (PhysHinge* h : o->hinges) AddHinge(h);
    }

    void RemoveFromWorld(PhysObject* o, std::vector<ContactEvent>* exits) {
        // Ended before the early return, so tracked pairs are cleared even for an object that is
        // already out of the world.
        contacts.End(o, exits);
        if (!o->inWorld) return;
        // Bullet's constraints refer to their bodies, so they leave the world before the body
        // does.
        for (PhysHinge* h : o->hinges) RemoveHinge(h);
        world.removeRigidBody(o->rb);
        o->inWorld = false;
    }

    void AddHinge(PhysHinge* h) {
        // A hinge enters once its body, and the connected object if it has one, are in the world.
        // Until then the call does nothing, and it can be repeated when the missing end arrives.
        if (h->inWorld || !h->constraint || !h->body || !h->body->inWorld) return;
        if (h->connected && !h->connected->inWorld) return;
        // The second argument turns off collisions between the two linked bodies, which often
        // overlap at the joint.
        world.addConstraint(h->constraint, true);
        h->inWorld = true;
    }

    void RemoveHinge(PhysHinge* h) {
        if (!h->inWorld) return;
        world.removeConstraint(h->constraint);
        h->inWorld = false;
    }

    // Writes the whole body spec into Bullet and can be run again after a change to it. The order
    // counts: mass comes before gravity, because Bullet stores gravity as a force computed from
    // the mass. For kinds other than dynamic it also sets the velocities to zero.
    void ApplyBodySettings(PhysObject* o) {
        btRigidBody* rb = o->rb;
        const BodySpec& b = o->body;
        // Clears the three flags decided below and keeps the others that Bullet may have set on
        // the body.
        int flags = rb->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (b.kind == BodyKind::Kinematic || b.kind == BodyKind::Character)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet still finds contacts for such a body, which the tracker needs for trigger events,
        // but the solver does not push anything apart.
        if (o->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb->setCollisionFlags(flags);

        if (b.kind == BodyKind::Dynamic) {
            btVector3 inertia(0, 0, 0);
            o->shape->calculateLocalInertia(b.mass, inertia);
            rb->setMassProps(b.mass, inertia);
            // Forced, because the ordinary setter does not replace the state that disables
            // deactivation, which a formerly kinematic body carries.
            rb->forceActivationState(ACTIVE_TAG);
            rb->setDeactivationTime(0);
        } else {
            rb->setMassProps(0, btVector3(0, 0, 0));
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            // Still colliders never wake; pairs with sleeping bodies then cost nothing.
            if (b.kind == BodyKind::Static) rb->forceActivationState(ISLAND_SLEEPING);
            else rb->forceActivationState(DISABLE_DEACTIVATION);
        }
        // Recomputes the world-space inverse inertia from the local values just set; otherwise
        // torques before the next step would use the old ones.
        rb->updateInertiaTensor();
        // Without this flag Bullet would give the body the world's gravity again when it is added
        // to the world or when the world's gravity changes.
        int rbFlags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        if (!b.useGravity) rbFlags |= BT_DISABLE_WORLD_GRAVITY;
        rb->setFlags(rbFlags);
        rb->setGravity(b.useGravity ? world.getGravity() : btVector3(0, 0, 0));
        rb->setDamping(DragToDamping(b.drag), DragToDamping(b.angularDrag));
        const unsigned c = b.constraints;
        // A factor of 0 cancels motion along that world axis and 1 leaves it alone. Freezing
        // rotation about X and Z, for instance, gives an angular factor of (0, 1, 0), so the body
        // can turn about the vertical alone.
        rb->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                      c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                      c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
        rb->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                       c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                       c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
    }

    btTransform BodyTransform(const PhysObject* o, const Vec3& pivot, const Quat& rot) const {
        // Bullet's body sits at the shape's centre, while callers speak of the pivot. With an
        // offset of (0, 1, 0) and a quarter turn about +Z, the centre lies at (-1, 0, 0) from the
        // pivot. GetPose undoes this.
        return ToBt(pivot + rot * o->centreOffset, rot);
    }

    // A hinge's motor cannot brake when it spins freely: it only pushes while
    // slower than its target.
    void DriveHinge(PhysHinge* h, float dt) {
        // Destroying either end of a hinge leaves the hinge without its constraint.
        if (!h->constraint) return;
        if (!h->useMotor) {
            h->constraint->enableMotor(false);
            return;
        }
        bool push = true;
        if (h->freeSpin) {
            const float target = h->targetVelocity;
            // With a target of 90 degrees per second, a hinge turning at 100 gets no push and
            // coasts, while one at 80 is driven. A target of 0 gives no push in either direction.
            // The velocity is the one measured over the previous step.
            push = (target > 0 && h->velocity < target) || (target < 0 && h->velocity > target);
        }
        // Bullet's motor limit is an impulse per step, so the force is multiplied by the step: 100
        // over 0.02 seconds allows 2. A negative force counts as none.
        h->constraint->enableAngularMotor(push, h->targetVelocity * Mathf::Deg2Rad,
                                          std::max(0.0f, h->force) * dt);
        // A sleeping body is not simulated, so the motor alone would not get it moving.
        if (h->body && h->body->rb) h->body->rb->activate();
    }
};

PhysicsScene::PhysicsScene() : impl_(std::make_unique<Impl>()) {}

PhysicsScene::~PhysicsScene() {
    for (PhysHinge* h : impl_->hinges) {
        impl_->RemoveHinge(h);
        delete h->constraint;
        delete h;
    }
    impl_->hinges.clear();
    for (PhysObject* o : impl_->objects) {
        impl_->RemoveFromWorld(o, nullptr);
        delete o->rb;
        FreeShape(o->shape, o->mesh);
        delete o;
    }
}

void PhysicsScene::SetGravity(const Vec3& g) {
    if (!IsFinite(g)) {
        Log::Error("Physics gravity is not a number; it is left unchanged.");
        return;
    }
    impl_->world.setGravity(ToBt(g));
    // Bullet passes new gravity on to its active bodies but passes over sleeping ones. They are
    // given it here and woken, or a resting body would stay in place although its weight now pulls
    // elsewhere.
    for (PhysObject* o : impl_->objects)
        if (o->IsDynamic() && o->body.useGravity) {
            o->rb->setGravity(ToBt(g));
            o->rb->activate();
        }
}

Vec3 PhysicsScene::Gravity() const { return FromBt(impl_->world.getGravity()); }

// Everything that can be refused is checked before the object is allocated, so a failure logs the
// reason, returns null and leaves nothing behind. On success the scene keeps ownership, and the
// pointer is valid until Destroy or the end of the scene.
PhysObject* PhysicsScene::Create(const std::string& name, const ShapeSpec& shape, const BodySpec& body,
                                 const Vec3& pivot, const Quat& rotation, void* owner, int layer, bool trigger) {
    if (!ValidPose(pivot, rotation)) {
        Log::Error("Collider on '" + name + "' has a position or rotation that is not a number; it is left out of the physics.");
        return nullptr;
    }
    // The negated form also catches NaN, which fails every comparison.
    if (body.kind == BodyKind::Dynamic && !(body.mass > 0 && std::isfinite(body.mass))) {
        Log::Error("Rigid body on '" + name + "' has a mass that is not a positive number; it is left out of the physics.");
        return nullptr;
    }
    if (!std::isfinite(body.drag) || !std::isfinite(body.angularDrag)) {
        Log::Error("Rigid body on '" + name + "' has a drag that is not a number; it is left out of the physics.");
        return nullptr;
    }
    BuiltShape built;
    std::string error;
    if (!BuildShape(shape, body.kind == BodyKind::Dynamic, built, error)) {
        Log::Error("Collider on '" + name + "' " + error + "; it is left out of the physics.");
        return nullptr;
    }
    auto* o = new PhysObject();
    o->name = name;
    o->owner = owner;
    // Layers index a 32-bit mask, so an out-of-range one is moved to the nearest end: 40 becomes
    // 31.
    o->layer = std::clamp(layer, 0, 31);
    o->trigger = trigger;
    o->body = body;
    o->shapeKind = shape.kind;
    o->shape = built.shape;
    o->mesh = built.mesh;
    o->centreOffset = built.centreOffset;
    o->meshVertices = std::move(built.meshVertices);
    o->meshIndices = std::move(built.meshIndices);

    // Starts with zero mass; ApplyBodySettings sets the real one. There is no motion state, so the
    // body's own world transform is the one record of its pose.
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, o->shape);
    ci.m_startWorldTransform = impl_->BodyTransform(o, pivot, rotation);
    ci.m_friction = 0.6;
    ci.m_restitution = 0;
    o->rb = new btRigidBody(ci);
    // Set before the body joins the world, because adding it can already make the broadphase ask
    // the filter who owns it.
    o->rb->setUserPointer(o);
    impl_->ApplyBodySettings(o);
    impl_->objects.insert(o);
    impl_->AddToWorld(o);
    return o;
}

// Ends the object's contacts, cuts its hinges and frees it. Null, or a pointer the scene does not
// hold, is ignored. Exits are reported when a list is given.
void PhysicsScene::Destroy(PhysObject* o, std::vector<ContactEvent>* exits) {
    if (!o || !impl_->objects.count(o)) return;
    impl_->RemoveFromWorld(o, exits);
    // A constraint refers to both bodies, so it has to be deleted before this object's body is.
    // The hinge itself stays allocated without a constraint, so a caller's pointer to it can still
    // go to DestroyHinge.
    for (PhysHinge* h : impl_->hinges) {
        if (h->body == o || h->connected == o) {
            impl_->RemoveHinge(h);
            delete h->constraint;
            h->constraint = nullptr;
            if (h->body == o) h->body = nullptr;
            if (h->connected == o) h->connected = nullptr;
        }
    }
    // The other end of a cut hinge lists it too. Dropping hinges that have no constraint clears
    // those entries from all objects at once.
    for (PhysObject* other : impl_->objects)
        other->hinges.erase(std::remove_if(other->hinges.begin(), other->hinges.end(),
                                           [](PhysHinge* h) { return !h->constraint; }),
                            other->hinges.end());
    impl_->filter.Forget(o);
    impl_->objects.erase(o);
    // The body goes before the shape it points to.
    delete o->rb;
    FreeShape(o->shape, o->mesh);
    delete o;
}

void PhysicsScene::SetEnabled(PhysObject* o, bool enabled, std::vector<ContactEvent>* exits) {
    if (!o || o->enabled == enabled) return;
    if (!enabled) {
        impl_->RemoveFromWorld(o, exits);
        o->enabled = false;
    } else {
        // Must come first: AddToWorld turns away an object that is not enabled.
        o->enabled = true;
        impl_->AddToWorld(o);
        // Hinges whose other end was waiting for this object.
        for (PhysHinge* h : impl_->hinges)
            if (h->connected == o || h->body == o) impl_->AddHinge(h);
    }
}

// Swaps the shape while keeping the pivot, the settings and the body itself. The new shape is
// built first, so a failure returns false with the old one untouched.
bool PhysicsScene::ReplaceShape(PhysObject* o, const ShapeSpec& shape) {
    if (!o) return false;
    BuiltShape built;
    std::string error;
    if (!BuildShape(shape, o->IsDynamic(), built, error)) {
        Log::Error("Collider on '" + o->name + "' " + error + "; its old shape is kept.");
        return false;
    }
    Vec3 pivot;
    Quat rot;
    // Read while the old centre offset still applies. If the offset grows from 1 to 2 along Y, the
    // pivot stays where it was and the body's centre rises by 1.
    GetPose(o, pivot, rot);
    const bool wasIn = o->inWorld;
    if (wasIn) {
        for (PhysHinge* h : o->hinges) impl_->RemoveHinge(h);
        // Taken out directly and not through RemoveFromWorld, so the tracked contacts survive.
        // Pairs still touching after the next step carry on with no exit and enter in between.
        impl_->world.removeRigidBody(o->rb);
        o->inWorld = false;
    }
    FreeShape(o->shape, o->mesh);
    o->shape = built.shape;
    o->mesh = built.mesh;
    o->shapeKind = shape.kind;
    o->centreOffset = built.centreOffset;
    o->meshVertices = std::move(built.meshVertices);
    o->meshIndices = std::move(built.meshIndices);
    o->rb->setCollisionShape(o->shape);
    o->rb->setWorldTransform(impl_->BodyTransform(o, pivot, rot));
    o->rb->setInterpolationWorldTransform(o->rb->getWorldTransform());
    // The inertia of a dynamic body depends on its shape and has to be computed again.
    impl_->ApplyBodySettings(o);
    if (wasIn) impl_->AddToWorld(o);
    return true;
}

void PhysicsScene::SetTrigger(PhysObject* o, bool trigger) {
    if (!o || o->trigger == trigger) return;
    o->trigger = trigger;
    // Updates the response flag, and the refilter that follows is needed because triggers pair by
    // other rules than solids. A pair that stays in touch gets its exit and enter from the tracker
    // in the next step.
    impl_->ApplyBodySettings(o);
    impl_->Refilter(o);
}

void PhysicsScene::SetLayer(PhysObject* o, int layer) {
    if (!o) return;
    // Clamped before the comparison, so asking for 40 on an object already on layer 31 changes
    // nothing.
    layer = std::clamp(layer, 0, 31);
    if (o->layer == layer) return;
    o->layer = layer;
    impl_->Refilter(o);
}

void PhysicsScene::SetBody(PhysObject* o, const BodySpec& body) {
    if (!o) return;
    if (body.kind == BodyKind::Dynamic && !(body.mass > 0 && std::isfinite(body.mass))) {
        Log::Error("Rigid body on '" + o->name + "' has a mass that is not a positive number; the old mass is kept.");
        BodySpec fixed = body;
        // A bad mass falls back to the previous one, or to 1 if that was not above zero: with 5
        // stored, a request for -2 keeps 5.
        fixed.mass = o->body.mass > 0 ? o->body.mass : 1.0f;
        SetBody(o, fixed);
        return;
    }
    // Compared now, since the stored spec is overwritten below.
    const bool kindChanged = body.kind != o->body.kind;
    const bool meshHull = kindChanged && o->shapeKind == ShapeKind::Mesh;
    const bool wasIn = o->inWorld;
    // Bullet sorts bodies into static and non-static when they are added, so a change of kind
    // needs the body taken out and added again. As in ReplaceShape, tracked contacts are left to
    // the next step.
    if (kindChanged && wasIn) {
        for (PhysHinge* h : o->hinges) impl_->RemoveHinge(h);
        impl_->world.removeRigidBody(o->rb);
        o->inWorld = false;
    }
    o->body = body;
    // Unlike Create, which refuses such a value, this replaces it, because the object already
    // exists and must stay usable.
    if (!std::isfinite(o->body.drag)) o->body.drag = 0;
    if (!std::isfinite(o->body.angularDrag)) o->body.angularDrag = 0.05f;
    if (meshHull) {
        // A mesh switching between moving and still changes between hull and triangles.
        ShapeSpec spec;
        spec.kind = ShapeKind::Mesh;
        spec.vertices = o->meshVertices;
        spec.indices = o->meshIndices;
        BuiltShape built;
        std::string error;
        if (BuildShape(spec, body.kind == BodyKind::Dynamic, built, error)) {
            FreeShape(o->shape, o->mesh);
            o->shape = built.shape;
            o->mesh = built.mesh;
            o->rb->setCollisionShape(o->shape);
        }
    }
    impl_->ApplyBodySettings(o);
    if (kindChanged && wasIn) impl_->AddToWorld(o);
    else if (o->inWorld) o->rb->activate();
}

// Places the object at once without giving it a velocity, unlike MoveKinematic. An invalid pose is
// ignored and the old one stays.
void PhysicsScene::SetPose(PhysObject* o, const Vec3& pivot, const Quat& rotation) {
    if (!o || !ValidPose(pivot, rotation)) return;
    const btTransform t = impl_->BodyTransform(o, pivot, glm::normalize(rotation));
    o->rb->setWorldTransform(t);
    // The interpolation transform is kept equal, so Bullet does not see a jump between the two as
    // motion.
    o->rb->setInterpolationWorldTransform(t);
    if (o->inWorld) {
        // Queries made before the next step search by these bounds and would otherwise still find
        // the object at its old place.
        impl_->world.updateSingleAabb(o->rb);
        if (o->IsDynamic()) o->rb->activate();
    }
}

void PhysicsScene::GetPose(const PhysObject* o, Vec3& pivot, Quat& rotation) const {
    if (!o) return;
    const btTransform& t = o->rb->getWorldTransform();
    rotation = glm::normalize(FromBt(t.getRotation()));
    // Undoes BodyTransform: an unrotated body centred at height 5 with an offset of 1 along Y has
    // its pivot at height 4.
    pivot = FromBt(t.getOrigin()) - rotation * o->centreOffset;
}

void PhysicsScene::MoveKinematic(PhysObject* o, const Vec3& pivot, const Quat& rotation, float dt) {
    if (!o || !ValidPose(pivot, rotation)) return;
    const btTransform before = o->rb->getWorldTransform();
    const btTransform after = impl_->BodyTransform(o, pivot, glm::normalize(rotation));
    if (dt > 0) {
        btVector3 lin, ang;
        // The velocity comes from the distance covered, so that bodies touched by this one are
        // pushed or carried along: 0.1 units in 0.02 seconds gives 5 per second. If dt is not
        // positive, the previous velocity stays.
        btTransformUtil::calculateVelocity(before, after, dt, lin, ang);
        o->rb->setLinearVelocity(lin);
        o->rb->setAngularVelocity(ang);
    }
    o->rb->setWorldTransform(after);
    o->rb->setInterpolationWorldTransform(after);
    if (o->inWorld) impl_->world.updateSingleAabb(o->rb);
}

Vec3 PhysicsScene::Velocity(const PhysObject* o) const { return o ? FromBt(o->rb->getLinearVelocity()) : Vec3(0); }

void PhysicsScene::SetVelocity(PhysObject* o, const Vec3& v) {
    // Kinds other than dynamic are skipped; a kinematic body gets its velocity from MoveKinematic.
    if (!o || !o->IsDynamic() || !IsFinite(v)) return;
    o->rb->setLinearVelocity(ToBt(v));
    o->rb->activate();
}

Vec3 PhysicsScene::AngularVelocity(const PhysObject* o) const {
    return o ? FromBt(o->rb->getAngularVelocity()) : Vec3(0);
}

void PhysicsScene::SetAngularVelocity(PhysObject* o, const Vec3& w) {
    if (!o || !o->IsDynamic() || !IsFinite(w)) return;
    o->rb->setAngularVelocity(ToBt(w));
    o->rb->activate();
}

void PhysicsScene::AddForce(PhysObject* o, const Vec3& force, ForceMode mode) {
    if (!o || !o->IsDynamic() || !IsFinite(force)) return;
    const float m = o->body.mass;
    btRigidBody* rb = o->rb;
    // Forces gather until the next step and act over its length, while impulses change the
    // velocity at once. The two modes that ignore mass multiply by it, because Bullet divides it
    // out again: for mass 2, a velocity change of 3 becomes an impulse of 6, which adds 3 to the
    // velocity.
    switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: rb->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: rb->applyCentralImpulse(ToBt(force * m)); break;
    }
    rb->activate();
}

void PhysicsScene::AddForceAtPosition(PhysObject* o, const Vec3& force, const Vec3& point, ForceMode mode) {
    if (!o || !o->IsDynamic() || !IsFinite(force) || !IsFinite(point)) return;
    const float m = o->body.mass;
    btRigidBody* rb = o->rb;
    // Bullet wants the arm from the centre of mass, in world axes. A push whose line misses that
    // centre also turns the body.
    const btVector3 rel = ToBt(point) - rb->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: rb->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: rb->applyForce(ToBt(force * m), rel); break;
    case ForceMode::Impulse: rb->applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: rb->applyImpulse(ToBt(force * m), rel); break;
    }
    rb->activate();
}

void PhysicsScene::AddTorque(PhysObject* o, const Vec3& torque, ForceMode mode) {
    if (!o || !o->IsDynamic() || !IsFinite(torque)) return;
    btRigidBody* rb = o->rb;
    // Mass-independent modes scale by the inertia so that every body turns alike.
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        const btVector3 inv = rb->getInvInertiaDiagLocal();
        // An inverse of 0 means the body cannot be turned about that axis, so the torque there
        // becomes 0 and no division by zero occurs.
        const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                inv.z() > 0 ? 1 / inv.z() : 0);
        const btMatrix3x3& basis = rb->getWorldTransform().getBasis();
        // The inertia is known along the body's own axes, so the torque is turned into them,
        // scaled and turned back. For an unrotated body with inertia 4 about Y, a velocity change
        // of 3 becomes a torque impulse of 12, which adds 3 radians per second.
        t = basis * (inertia * (basis.transpose() * t));
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) rb->applyTorque(t);
    else rb->applyTorqueImpulse(t);
    rb->activate();
}

void PhysicsScene::WakeUp(PhysObject* o) {
    if (o && o->IsDynamic()) o->rb->activate(true);
}

bool PhysicsScene::IsSleeping(const PhysObject* o) const {
    // Static bodies are held in this same state, hence the test for a dynamic one first.
    return o && o->IsDynamic() && o->rb->getActivationState() == ISLAND_SLEEPING;
}

Vec3 PhysicsScene::WorldCentreOfMass(const PhysObject* o) const {
    return o ? FromBt(o->rb->getCenterOfMassPosition()) : Vec3(0);
}

void PhysicsScene::Bounds(const PhysObject* o, Vec3& min, Vec3& max) const {
    if (!o) return;
    btVector3 lo, hi;
    // Computed from the shape and pose on the spot, so it also works for an object outside the
    // world. For null, min and max are left as they were.
    o->shape->getAabb(o->rb->getWorldTransform(), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}

// Advances the world by dt and appends the contact events. A step that is zero, negative or not
// finite does nothing, which also protects the division by dt below.
void PhysicsScene::Step(float dt, std::vector<ContactEvent>& events) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (PhysHinge* h : impl_->hinges)
        if (h->inWorld) impl_->DriveHinge(h, dt);

    for (PhysObject* o : impl_->objects) {
        if (!o->inWorld || o->body.kind == BodyKind::Static) continue;
        // Recorded before the solver runs. Afterwards a body that hit the ground has already been
        // stopped, and the tracker could no longer tell how hard it met it.
        o->stepStartVelocity = FromBt(o->rb->getLinearVelocity());
        o->stepStartAngularVelocity = FromBt(o->rb->getAngularVelocity());
    }
    // Zero substeps makes Bullet take one step of exactly dt, with no time carried over to the
    // next call.
    impl_->world.stepSimulation(dt, 0, dt);

    for (PhysHinge* h : impl_->hinges) {
        if (!h->constraint || !h->inWorld) continue;
        const float angle = h->constraint->getHingeAngle() * Mathf::Rad2Deg;
        // The hinge angle wraps at 180 degrees: plain subtraction would read a small turn from 179
        // to -179 as -358.
        h->velocity = Mathf::DeltaAngle(h->angle, angle) / dt;
        h->angle = angle;
    }

    impl_->contacts.Update(impl_->dispatcher, events);
}

void PhysicsScene::IgnorePair(PhysObject* a, PhysObject* b, bool ignore) {
    // False for null, for an object paired with itself and for no change, so both pointers below
    // can be used as they are.
    if (!impl_->filter.SetPairIgnored(a, b, ignore)) return;
    impl_->Refilter(a);
    impl_->Refilter(b);
}

bool PhysicsScene::PairIgnored(const PhysObject* a, const PhysObject* b) const {
    return impl_->filter.PairIgnored(a, b);
}

void PhysicsScene::IgnoreLayers(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Layer collision change for layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " is outside 0 to 31; nothing changed.");
        return;
    }
    if (!impl_->filter.SetLayersCollide(a, b, !ignore)) return;
    for (PhysObject* o : impl_->objects)
        if (o->layer == a || o->layer == b) impl_->Refilter(o);
}

bool PhysicsScene::LayersCollide(int a, int b) const { return impl_->filter.LayersCollide(a, b); }

namespace {

// Checks a query and turns its direction into a unit vector: (0, 0, 5) becomes (0, 0, 1). The
// distance is shortened in place, so an infinite one becomes the limit above, and callers must use
// the changed value. NaN, a zero direction or a distance not above zero refuses the query.
bool PrepareRay(const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& dir) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) return false;
    const float len = glm::length(direction);
    if (len < 1e-9f) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return maxDistance > 0;
}

}  // namespace

bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                           bool hitTriggers, RayHitInfo& hit) const {
    Vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(mask, hitTriggers, false, from, to);
    impl_->world.rayTest(from, to, cb);
    // On a miss the caller's hit is left untouched.
    if (!cb.best.object) return false;
    hit = cb.best;
    return true;
}

std::vector<RayHitInfo> PhysicsScene::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t mask, bool hitTriggers) const {
    std::vector<RayHitInfo> out;
    Vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return out;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(mask, hitTriggers, true, from, to);
    impl_->world.rayTest(from, to, cb);
    for (auto& [o, h] : cb.hits) out.push_back(h);
    // Bullet visits objects in the order of its tree, not by distance, so the hits are sorted from
    // nearest to farthest.
    std::sort(out.begin(), out.end(), [](const RayHitInfo& a, const RayHitInfo& b) { return a.distance < b.distance; });
    return out;
}

bool PhysicsScene::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              uint32_t mask, bool hitTriggers, RayHitInfo& hit) const {
    Vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir) || !(radius > 0) || !std::isfinite(radius)) return false;
    btSphereShape sphere(radius);
    SweepCallback cb;
    cb.filter = &impl_->filter;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.dir = ToBt(dir);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    impl_->world.convexSweepTest(&sphere, from, to, cb, 0);
    if (!cb.hit.object) return false;
    hit.object = cb.hit.object;
    hit.point = cb.hit.point;
    hit.normal = cb.hit.normal;
    // The fraction is a share of the full sweep, so 0.25 of a 40 unit cast is 10. It measures how
    // far the sphere's centre travelled, not the distance to the point of contact.
    hit.distance = cb.hit.fraction * maxDistance;
    return true;
}

std::vector<PhysObject*> PhysicsScene::SphereOverlap(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers,
                                                     bool firstOnly) const {
    if (!IsFinite(centre) || !(radius > 0) || !std::isfinite(radius)) return {};
    btSphereShape sphere(radius);
    // The probe exists for this call alone and is not added to the world, so it leaves no pairs or
    // contacts behind.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb;
    cb.filter = &impl_->filter;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.firstOnly = firstOnly;
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

std::vector<PhysObject*> PhysicsScene::OverlapSphere(const Vec3& centre, float radius, uint32_t mask,
                                                     bool hitTriggers) const {
    return SphereOverlap(centre, radius, mask, hitTriggers, false);
}

bool PhysicsScene::CheckSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) const {
    // One overlap is enough for the answer, so the search is asked for the first alone.
    return !SphereOverlap(centre, radius, mask, hitTriggers, true).empty();
}

bool PhysicsScene::SweepCapsule(const PhysObject* self, float radius, float height, const Vec3& from,
                                const Vec3& to, SweepHit& hit) const {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // Too short a move has no direction to divide out and counts as no hit.
    if (len < 1e-7f || !IsFinite(from) || !IsFinite(to)) return false;
    // Bullet measures the cylinder between the caps: a capsule 2 high with radius 0.5 gets 1. A
    // height below twice the radius becomes a plain sphere.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    SweepCallback cb;
    cb.filter = &impl_->filter;
    cb.self = self;
    cb.skipStartOverlaps = false;
    cb.dir = ToBt(d / len);
    impl_->world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                                 btTransform(btQuaternion::getIdentity(), ToBt(to)), cb, 0);
    if (!cb.hit.object) return false;
    hit = cb.hit;
    return true;
}

std::vector<Penetration> PhysicsScene::CapsulePenetrations(const PhysObject* self) const {
    // The test uses the object's own body at its present pose, so a capsule being pushed out must
    // be placed with SetPose before asking again.
    if (!self || !self->inWorld) return {};
    OverlapCallback cb;
    cb.filter = &impl_->filter;
    cb.probe = self->rb;
    cb.self = self;
    impl_->world.contactTest(self->rb, cb);
    return cb.pens;
}

// Links a body to another object, or to the world if there is none. Anchor and axis are given in
// the body's pivot frame. The scene owns the hinge and returns null if the input cannot be used.
PhysHinge* PhysicsScene::CreateHinge(const std::string& name, PhysObject* body, PhysObject* connected,
                                     const Vec3& anchor, const Vec3& axis) {
    if (!body || !body->IsBody()) {
        Log::Error("Hinge joint on '" + name + "' has no rigid body; it is left out of the physics.");
        return nullptr;
    }
    if (!IsFinite(anchor) || !IsFinite(axis) || glm::length(axis) < 1e-6f) {
        Log::Error("Hinge joint on '" + name + "' has an anchor or axis that is not usable; it is left out of the physics.");
        return nullptr;
    }
    if (connected == body) connected = nullptr;
    const Vec3 ax = glm::normalize(axis);
    // Bullet's frame starts at the shape's centre, so the centre offset is taken off the anchor.
    const btVector3 pivotInA = ToBt(anchor - body->centreOffset);
    btHingeConstraint* c = nullptr;
    if (connected) {
        const btTransform& ta = body->rb->getWorldTransform();
        const btTransform& tb = connected->rb->getWorldTransform();
        // The other end gets the same point and axis as they lie now, so both objects must already
        // be in their rest pose. With unrotated bodies at (0, 2, 0) and (3, 0, 0), a pivot of (1,
        // 0, 0) is (1, 2, 0) in the world and (-2, 2, 0) for the other.
        const btVector3 worldPivot = ta * pivotInA;
        const btVector3 worldAxis = ta.getBasis() * ToBt(ax);
        c = new btHingeConstraint(*body->rb, *connected->rb, pivotInA, tb.inverse() * worldPivot, ToBt(ax),
                                  tb.getBasis().transpose() * worldAxis);
    } else {
        c = new btHingeConstraint(*body->rb, pivotInA, ToBt(ax));
    }
    auto* h = new PhysHinge();
    h->name = name;
    h->body = body;
    h->connected = connected;
    h->constraint = c;
    impl_->hinges.insert(h);
    // Listed on both ends, so that either one leaving the world takes the constraint out first.
    body->hinges.push_back(h);
    if (connected) connected->hinges.push_back(h);
    ApplyHingeSettings(h);
    // Gives the first step a starting angle; otherwise a hinge that does not begin at 0 would
    // report a burst of speed.
    h->angle = c->getHingeAngle() * Mathf::Rad2Deg;
    impl_->AddHinge(h);
    return h;
}

void PhysicsScene::DestroyHinge(PhysHinge* h) {
    if (!h || !impl_->hinges.count(h)) return;
    impl_->RemoveHinge(h);
    // Either end may be null: the connected one for a hinge held to the world, and both kinds
    // after Destroy.
    for (PhysObject* o : {h->body, h->connected})
        if (o) o->hinges.erase(std::remove(o->hinges.begin(), o->hinges.end(), h), o->hinges.end());
    impl_->hinges.erase(h);
    delete h->constraint;
    delete h;
}

void PhysicsScene::ApplyHingeSettings(PhysHinge* h) {
    if (!h || !h->constraint) return;
    if (h->useLimits && std::isfinite(h->minAngle) && std::isfinite(h->maxAngle)) {
        // Limits may come in either order: 90 and -30 become -30 to 90.
        const float lo = std::clamp(std::min(h->minAngle, h->maxAngle), -180.0f, 180.0f);
        const float hi = std::clamp(std::max(h->minAngle, h->maxAngle), -180.0f, 180.0f);
        h->constraint->setLimit(lo * Mathf::Deg2Rad, hi * Mathf::Deg2Rad, 0.9f, 0.3f, 0.0f);
    } else {
        h->constraint->setLimit(1, -1);  // low above high: no limit
    }
    if (!std::isfinite(h->targetVelocity)) h->targetVelocity = 0;
    if (!std::isfinite(h->force)) h->force = 0;
    // The motor is switched off here at once, but switching it on is left to DriveHinge, which
    // decides it again before each step.
    if (!h->useMotor) h->constraint->enableMotor(false);
    if (h->body && h->body->rb) h->body->rb->activate();
}

// The value measured at the end of the last step, or at creation before the first.
float PhysicsScene::HingeAngle(const PhysHinge* h) const { return h ? h->angle : 0; }
float PhysicsScene::HingeVelocity(const PhysHinge* h) const { return h ? h->velocity : 0; }

void PhysicsScene::AppendDebugLines(std::vector<Vec3>& lines) const {
    impl_->lines.out = &lines;
    for (const PhysObject* o : impl_->objects)
        if (o->inWorld)
            impl_->world.debugDrawObject(o->rb->getWorldTransform(), o->shape, btVector3(0, 1, 0));
    // Cleared so that later drawing cannot write into a vector the caller may have destroyed.
    impl_->lines.out = nullptr;
}

// Appends world-space triangles for the solid static objects now in the world; triggers and moving
// kinds are left out.
void PhysicsScene::AppendStaticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    for (const PhysObject* o : impl_->objects) {
        if (!o->inWorld || o->trigger || o->body.kind != BodyKind::Static) continue;
        const btTransform& t = o->rb->getWorldTransform();
        // The vectors may already hold geometry, so new indices start after it: with 8 vertices
        // present, local index 3 becomes 11.
        const int base = static_cast<int>(vertices.size());
        if (o->shapeKind == ShapeKind::Mesh) {
            for (const Vec3& v : o->meshVertices) vertices.push_back(FromBt(t * ToBt(v)));
            for (uint32_t i : o->meshIndices) indices.push_back(base + static_cast<int>(i));
            continue;
        }
        // Round shapes stand in as their local box; level floors and walls are boxes and meshes.
        btVector3 lo, hi;
        o->shape->getAabb(btTransform::getIdentity(), lo, hi);
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick the low or high side on X, Y and Z. Corner 5, binary 101,
            // is high X, low Y, high Z, and the face table below relies on this numbering.
            const btVector3 c(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
            vertices.push_back(FromBt(t * c));
        }
        // Faces wound so that their normals point out of the box (counter-clockwise seen from outside).
        static const int faces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                         {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
        for (const auto& f : faces)
            for (int k : f) indices.push_back(base + k);
    }
}

// Counts disabled objects too, since they stay in the set.
int PhysicsScene::ObjectCount() const { return static_cast<int>(impl_->objects.size()); }

}  // namespace eng::detail
