/*
 * Keeps the simulation in step with the scene's components. Register gives a collider a PhysObject
 * and builds it; from then on FixedStep compares the collider with the values recorded in that
 * object, passes on what differs, steps the simulation and writes the poses of moving bodies back
 * to their transforms. Contacts of a step wait in pending_ until AfterFixedStep hands them to
 * component hooks, so these do not run in the middle of a step. Calls on a rigid body reach the
 * simulation through the built object of its main collider and have no effect without one.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleHit.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/CapsuleMover.h"
#include "platform/physics/detail/Queries.h"
#include "platform/physics/detail/Simulation.h"

#include <algorithm>
#include <cstring>

namespace eng {

using detail::BodyKind;
using detail::BodySpec;
using detail::ContactEvent;
using detail::ContactKind;
using detail::PhysObject;
using detail::ShapeSpec;

// Handlers may disable or destroy colliders: contacts wait for delivery
// holding weak handles only.
struct PhysicsWorld::PendingContact {
    ContactKind kind;
    Ref<Collider> a, b;
    Vec3 point, normal, relativeVelocity;
};

// One listed joint. The plain pointer serves as the search key even after ref has gone null; sim
// is null while the joint is not built, and tried keeps a joint that could not be built from being
// attempted on each step.
struct PhysicsWorld::JointEntry {
    Ref<Joint> ref;
    Joint* joint = nullptr;
    detail::PhysJoint* sim = nullptr;
    bool tried = false;
};

namespace {

// Bit-wise, so that a size that is not a number reads as unchanged and is
// reported once instead of on every step.
template <class V>
bool SameBits(const V& a, const V& b) {
    // The reverse holds as well: 0.0 and -0.0 differ in their bits and count as a change. V must
    // have no padding, since its bytes would be compared too.
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// Covers the fields that SpecOf fills. A field added there has to be added here, or an edit of it
// alone will not reach the simulation.
bool SameSpec(const BodySpec& a, const BodySpec& b) {
    return a.kind == b.kind && SameBits(a.mass, b.mass) && a.useGravity == b.useGravity && SameBits(a.drag, b.drag) &&
           SameBits(a.angularDrag, b.angularDrag) && a.constraints == b.constraints;
}

// Hooks reach the collider's object and, when a body up the hierarchy
// carries it, the body's object too.
std::vector<Ref<Component>> Receivers(Collider& c) {
    // A snapshot of weak handles, because a hook may add, remove or destroy components while the
    // caller is still looping.
    std::vector<Ref<Component>> out;
    for (auto& comp : c.object().components()) out.emplace_back(comp.get());
    // A body on the collider's own object is left out here, as its components are in the list
    // already and would be called twice.
    if (RigidBody* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object())
        for (auto& comp : rb->object().components()) out.emplace_back(comp.get());
    return out;
}

Collider* ColliderOf(const PhysObject* o) { return o ? o->collider : nullptr; }

RaycastHit ToHit(const detail::RayHitInfo& h) {
    RaycastHit out;
    out.collider = ColliderOf(h.object);
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    return out;
}

// Which rigid body carries a collider and how the collider takes part. primary marks the body's
// main collider, whose simulated object stands for the body; body stays null when there is none.
struct BodyChoice {
    RigidBody* body = nullptr;
    bool primary = false;
    BodySpec spec;
};

BodySpec SpecOf(const RigidBody& rb, bool primary) {
    BodySpec s;
    // A body with three colliders gives one dynamic object, for the main collider, and two
    // kinematic ones that follow the transforms. With isKinematic set all three are kinematic.
    s.kind = (primary && !rb.isKinematic) ? BodyKind::Dynamic : BodyKind::Kinematic;
    s.mass = rb.mass;
    s.useGravity = rb.useGravity;
    s.drag = rb.drag;
    s.angularDrag = rb.angularDrag;
    s.constraints = static_cast<unsigned>(rb.constraints);
    return s;
}

// The order decides: a character ignores rigid bodies, then comes a simulated body on the
// collider's own object, then the nearest simulated one among the ancestors. A body that is not
// simulated is passed over and the search goes on above it.
BodyChoice ChooseBody(Collider& c, bool character) {
    BodyChoice out;
    if (character) {
        out.spec.kind = BodyKind::Character;
        return out;
    }
    RigidBody* own = c.object().GetComponent<RigidBody>();
    if (own && own->simulated()) {
        out.body = own;
        out.primary = own->mainCollider() == &c;
        out.spec = SpecOf(*own, out.primary);
        return out;
    }
    // A collider under a body moves with it.
    for (Transform* t = c.transform().parent(); t; t = t->parent())
        if (RigidBody* rb = t->object().GetComponent<RigidBody>(); rb && rb->simulated()) {
            out.body = rb;
            out.spec = SpecOf(*rb, false);
            return out;
        }
    // No body found: the spec keeps its defaults, the same that Sync falls back to when a body
    // goes missing.
    return out;
}

}  // namespace

// A registered collider can have a PhysObject that was refused and is not built, so callers test
// this result and not phys_ alone.
PhysObject* PhysicsWorld::Built(const Collider& c) {
    PhysObject* o = c.phys_;
    return o && o->built() ? o : nullptr;
}

PhysicsWorld::PhysicsWorld() : sim_(std::make_unique<detail::Simulation>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and joints can outlive this world, so their pointers into it are cleared. The weak
    // handles skip those that are already gone.
    sim_->registry().ForEach([](PhysObject& o) {
        if (Collider* c = o.ref.get()) c->phys_ = nullptr;
    });
    for (auto& j : joints_)
        if (Joint* joint = j->ref.get()) joint->joint_ = nullptr;
}

bool PhysicsWorld::InIgnoredPair(const Collider& c) const {
    for (auto& [a, b] : ignored_)
        if (a.get() == &c || b.get() == &c) return true;
    return false;
}

// Makes the simulated object from the collider's present state and records that state in o. The
// record is written before sim_->Build has a chance to refuse, which lets Sync tell later whether
// a refused collider has been edited since.
void PhysicsWorld::Build(PhysObject& o) {
    Collider& c = *o.collider;
    const bool character = c.IsCharacter();
    ShapeSpec spec;
    c.DescribeShape(spec, true);
    Transform& t = c.transform();
    // A character keeps unit scale and, further down, no rotation, whatever its transform says.
    spec.scale = character ? Vec3(1) : t.lossyScale();
    const BodyChoice choice = ChooseBody(c, character);
    o.body = choice.body;
    o.primary = choice.primary;
    o.requested = choice.spec;
    o.sizeKey = c.SizeKey();
    o.center = c.center;
    o.scale = spec.scale;
    o.lastTrigger = c.isTrigger;
    o.lastLayer = c.object().layer;
    o.stamp = t.changeStamp();
    const Quat rot = character ? Rotation::Identity() : t.rotation();
    // Still boxes share a body with the rest of their root's; one with pairs
    // switched off keeps its own, which the pair filter can tell apart.
    const void* group = InIgnoredPair(c) || IsQueryOnly(c) ? nullptr : &t.root();
    if (!sim_->Build(o, spec, choice.spec, t.position(), rot, o.lastLayer, c.isTrigger, group)) {
        // Tells Sync that a new, finite pose is worth another attempt even if the collider itself
        // is not edited.
        o.refusedForPose = !IsFinite(t.position()) || !IsFinite(rot) || !IsFinite(spec.scale);
        return;
    }
    // Ignored pairs are kept by collider, so a newly built object has to be told of its own. If
    // the other side is not built yet, the pair is applied when that side's turn comes.
    for (auto& [a, b] : ignored_) {
        if (!a || !b) continue;
        Collider* other = a.get() == &c ? b.get() : (b.get() == &c ? a.get() : nullptr);
        if (PhysObject* p = other ? Built(*other) : nullptr) sim_->IgnorePair(o, *p, true);
    }
    sim_->SetQueryOnly(o, IsQueryOnly(c));
}

void PhysicsWorld::Register(Collider& c) {
    // Registering again adds no second object; it only retries a build that was refused.
    if (PhysObject* o = c.phys_) {
        if (!o->built()) Build(*o);
        return;
    }
    auto owned = std::make_unique<PhysObject>();
    // collider stays a bare pointer, while ref goes null when the collider is destroyed. Loops
    // over the registry test ref before they follow collider.
    owned->collider = &c;
    owned->ref = &c;
    owned->name = c.object().name;
    PhysObject& o = sim_->registry().Add(std::move(owned));
    c.phys_ = &o;
    Build(o);
    // A new main collider demotes the one the body simulated with so far.
    if (o.primary) RefreshBodies(c.object());
}

// Takes the collider out at once and then runs exit hooks for whatever it was touching. What the
// hooks need is copied beforehand, because they run after the PhysObject has left the registry and
// may register or unregister colliders themselves.
void PhysicsWorld::Unregister(Collider& c) {
    PhysObject* o = c.phys_;
    if (!o) return;
    std::vector<ContactEvent> exits;
    sim_->Unbuild(*o, &exits);
    // Read now, as o is not used again after Remove.
    const bool wasPrimary = o->primary;
    // The exits name this collider; it still exists while its hooks run.
    struct Exit {
        bool trigger;
        Ref<Collider> other;
    };
    std::vector<Exit> pending;
    // No exits are told while unloading_ is set; the next FixedStep clears it. This collider can
    // be either side of an event, so the side that is not o is kept.
    if (!unloading_)
        for (const ContactEvent& ev : exits)
            pending.push_back({ev.kind == ContactKind::TriggerExit, ColliderOf(ev.a == o ? ev.b : ev.a)});
    // Cleared before the hooks run, so that a hook which uses this collider finds it already out
    // of the physics.
    c.phys_ = nullptr;
    sim_->registry().Remove(*o);
    Ref<Collider> self(&c);
    for (const Exit& x : pending) {
        // The other collider's receivers are called first, then this one's.
        for (int side = 0; side < 2; ++side) {
            Collider* me = side == 0 ? x.other.get() : self.get();
            Collider* them = side == 0 ? self.get() : x.other.get();
            // With either collider gone there is nothing to tell the second side either, hence
            // break.
            if (!me || !them) break;
            // Exits sent from here carry no point, normal or relative velocity.
            const Collision col{them, them->attachedRigidbody(), {}, {}, {}};
            for (auto& r : Receivers(*me)) {
                Component* comp = r.get();
                if (!comp || !self || !x.other) continue;  // a hook may destroy either
                if (x.trigger) comp->OnTriggerExit(*them);
                else comp->OnCollisionExit(col);
            }
        }
    }
    // Without its main collider the body may settle on another one, whose object then has to
    // change from a kinematic follower to the primary.
    if (wasPrimary && c.alive()) RefreshBodies(c.object());
}

// Chooses the body anew for the built colliders on this object and below it. A change of main
// collider affects at least two of them, the one promoted and the one demoted. Colliders that are
// not built are passed over, since Build makes the same choice for them.
void PhysicsWorld::RefreshBodies(SceneObject& object) {
    for (Collider* c : object.GetComponentsInChildren<Collider>(true)) {
        PhysObject* o = Built(*c);
        if (!o) continue;
        const BodyChoice choice = ChooseBody(*c, c->IsCharacter());
        o->body = choice.body;
        o->primary = choice.primary;
        o->requested = choice.spec;
        sim_->SetBody(*o, choice.spec);
        Transform& t = c->transform();
        sim_->SetPose(*o, t.position(), c->IsCharacter() ? Rotation::Identity() : t.rotation());
        // Keeps the next Sync from taking the pose just set for a move.
        o->stamp = t.changeStamp();
    }
}

// Passes edited body settings on without waiting for the next step. Only the main collider's
// object gets them here; the body's other colliders catch up in Sync.
void PhysicsWorld::ApplyBody(RigidBody& body) {
    Collider* main = body.mainCollider();
    PhysObject* o = main ? Built(*main) : nullptr;
    if (!o || !o->primary) return;
    const BodySpec spec = SpecOf(body, true);
    if (!SameSpec(spec, o->requested)) {
        sim_->SetBody(*o, spec);
        o->requested = spec;
    }
}

// Only lists the joint, once however often it is called. SyncJoint builds it during FixedStep,
// after the colliders it needs have been synced.
void PhysicsWorld::RegisterJoint(Joint& j) {
    for (auto& e : joints_)
        if (e->joint == &j) return;
    auto e = std::make_unique<JointEntry>();
    e->ref = &j;
    e->joint = &j;
    joints_.push_back(std::move(e));
}

void PhysicsWorld::UnregisterJoint(Joint& j) {
    // Compares plain pointers, which still match when the weak handle already reads as null.
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](auto& e) { return e->joint == &j; });
    if (it == joints_.end()) return;
    if ((*it)->sim) sim_->DestroyJoint((*it)->sim);
    j.joint_ = nullptr;
    joints_.erase(it);
}

// Carries edits of one collider to the simulation by comparing it with the values held in o.
// Shape, trigger and layer go first, then the body, and the pose last, because the kind of body
// decides how a pose is passed on.
void PhysicsWorld::Sync(PhysObject& o, float dt) {
    Collider& c = *o.collider;
    Transform& t = c.transform();
    const uint64_t stamp = t.changeStamp();
    const bool character = c.IsCharacter();
    if (!o.built()) {
        // Refused as bad input: try again once the collider is edited, or
        // once an object refused for its pose has been put somewhere real.
        const bool edited = !SameBits(c.SizeKey(), o.sizeKey) || !SameBits(c.center, o.center);
        const bool placed = o.refusedForPose && stamp != o.stamp && IsFinite(t.position()) && IsFinite(t.rotation()) &&
                            IsFinite(t.lossyScale());
        // Build records the new state even if it refuses again, so one edit causes one attempt.
        // Storing the stamp otherwise means that only a later move counts as newly placed.
        if (edited || placed) Build(o);
        else o.stamp = stamp;
        return;
    }
    const bool moved = stamp != o.stamp;
    Vec3 scale = o.scale;
    // The scale is worked out only after the transform has changed; until then the recorded one
    // stands. A character keeps the 1 that Build gave it.
    if (moved && !character) scale = t.lossyScale();
    // A move alone does not replace the shape. A mesh whose revision goes from 3 to 4 does,
    // through its SizeKey, even if its vertex and triangle counts stay the same.
    if (!SameBits(c.SizeKey(), o.sizeKey) || !SameBits(c.center, o.center) || !SameBits(scale, o.scale)) {
        ShapeSpec spec;
        c.DescribeShape(spec, true);
        spec.scale = scale;
        sim_->ReplaceShape(o, spec);
        o.sizeKey = c.SizeKey();
        o.center = c.center;
        o.scale = scale;
    }
    if (c.isTrigger != o.lastTrigger) {
        sim_->SetTrigger(o, c.isTrigger);
        o.lastTrigger = c.isTrigger;
    }
    if (c.object().layer != o.lastLayer) {
        sim_->SetLayer(o, c.object().layer);
        o.lastLayer = c.object().layer;
    }
    // Since o.primary is kept from the last choice, setting isKinematic on the body turns its main
    // collider's object from dynamic to kinematic here.
    if (RigidBody* rb = o.body.get()) {
        const BodySpec spec = SpecOf(*rb, o.primary);
        if (!SameSpec(spec, o.requested)) {
            sim_->SetBody(o, spec);
            o.requested = spec;
        }
    } else if (o.body.IsMissing()) {
        // The body is gone but its collider remains. It goes on as a collider without a body, and
        // the cleared handle keeps this branch from running again.
        o.body = nullptr;
        o.requested = BodySpec{};
        sim_->SetBody(o, o.requested);
    }
    if (o.spec.kind == BodyKind::Kinematic) {
        // One more call follows the last move, with an unchanged pose, so that the motion ends. If
        // the transform moves in step 5 and then rests, steps 5 and 6 call this and step 7 does
        // not.
        if (moved || o.movedLastStep) sim_->MoveKinematic(o, t.position(), t.rotation(), dt);
        o.movedLastStep = moved;
    } else if (moved) {
        // A dynamic object gets here only when something other than FixedStep moved its transform,
        // as the poses written there are stamped at once.
        sim_->SetPose(o, t.position(), character ? Rotation::Identity() : t.rotation());
    }
    o.stamp = stamp;
}

// Builds a joint at the first step after it was listed and from then on passes on changed settings
// only.
void PhysicsWorld::SyncJoint(JointEntry& e) {
    Joint& j = *e.joint;
    if (e.sim && !e.sim->constraint) {
        // Its body left the simulation; build it again when the body is back.
        sim_->DestroyJoint(e.sim);
        e.sim = nullptr;
        j.joint_ = nullptr;
        e.tried = false;
    }
    if (e.sim) {
        if (j.WriteSettings(*e.sim)) sim_->ApplyJointSettings(e.sim);
        return;
    }
    // A failed attempt is final for this entry; only the loss of a built constraint, handled
    // above, sets tried back.
    if (e.tried) return;
    e.tried = true;
    RigidBody* rb = j.GetComponent<RigidBody>();
    Collider* main = rb && rb->simulated() ? rb->mainCollider() : nullptr;
    PhysObject* body = main ? Built(*main) : nullptr;
    if (!body) {
        // refused_ lives on the joint and not in the entry, so unregistering and registering it
        // again does not repeat the message.
        if (!j.refused_)
            Log::Error(std::string(j.kind() == detail::JointKind::Hinge ? "Hinge joint" : "Cone-twist joint") +
                       " on '" + j.object().name + "' has no rigid body with a collider; it is left out of the physics.");
        j.refused_ = true;
        return;
    }
    // Stays null both when no connected body is set and when that body has no built main collider;
    // CreateJoint gets null in either case.
    PhysObject* connected = nullptr;
    if (RigidBody* other = j.connectedBody.get())
        if (Collider* oc = other->mainCollider()) connected = Built(*oc);
    // The anchor is multiplied by the scale per axis: (0,1,0) on an object scaled by 2 becomes
    // (0,2,0).
    e.sim = sim_->CreateJoint(j.kind(), j.object().name, body, connected, j.anchor * j.transform().lossyScale(), j.axis,
                              j.secondAxis());
    j.joint_ = e.sim;
    j.refused_ = e.sim == nullptr;
    if (!e.sim) return;
    // A new joint has its settings applied whatever WriteSettings returns; later steps apply them
    // only when it returns true.
    j.WriteSettings(*e.sim);
    sim_->ApplyJointSettings(e.sim);
}

// Runs one step: scene to simulation, the step itself, then simulation to scene. Colliders are
// synced before joints, because a joint can only be built between built objects.
void PhysicsWorld::FixedStep(World&, float dt) {
    unloading_ = false;  // a load that failed half-way never said it was done
    sim_->registry().ForEach([&](PhysObject& o) {
        if (o.ref) Sync(o, dt);
    });
    for (auto& j : joints_)
        if (j->ref) SyncJoint(*j);
    events_.clear();
    sim_->Step(dt, events_);
    // The events hold PhysObject pointers, which would not survive an Unregister before delivery,
    // so they are turned into collider handles right away.
    for (const ContactEvent& e : events_)
        pending_.push_back({e.kind, ColliderOf(e.a), ColliderOf(e.b), e.point, e.normal, e.relativeVelocity});
    events_.clear();
    // Parents first: writing a parent moves its children, which must then be
    // set to their own simulated poses (ragdoll bones).
    moved_.clear();
    sim_->registry().ForEach([&](PhysObject& o) {
        // Only awake, dynamic main colliders have a new pose to write back; kinematic ones take
        // theirs from the transform.
        if (!o.built() || !o.primary || !o.IsDynamic() || sim_->IsSleeping(o) || !o.ref) return;
        // Counts ancestors: a root has depth 0, its child 1, its grandchild 2.
        int depth = 0;
        for (const Transform* t = o.collider->transform().parent(); t; t = t->parent()) ++depth;
        moved_.emplace_back(depth, &o);
    });
    auto byDepth = [](const auto& a, const auto& b) { return a.first < b.first; };
    // An order that already holds is not sorted again. The stable sort keeps registry order among
    // bodies of equal depth.
    if (!std::is_sorted(moved_.begin(), moved_.end(), byDepth)) std::stable_sort(moved_.begin(), moved_.end(), byDepth);
    for (auto& [depth, o] : moved_) {
        Vec3 p;
        Quat q;
        sim_->GetPose(*o, p, q);
        o->collider->transform().SetPositionAndRotation(p, q);
    }
    // The simulation's own poses must not look like moves by game code, or the next Sync would
    // send them back through SetPose.
    for (auto& [depth, o] : moved_) o->stamp = o->collider->transform().changeStamp();
}

void PhysicsWorld::AfterFixedStep(World&) {
    if (pending_.empty()) return;
    std::vector<PendingContact> contacts;
    // Emptied before any hook runs, so contacts queued meanwhile go into a fresh list and not into
    // the one being walked.
    contacts.swap(pending_);
    Deliver(contacts);
}

// Tells both sides of each contact, a's receivers before b's, with the opposite collider as the
// argument.
void PhysicsWorld::Deliver(const std::vector<PendingContact>& contacts) {
    for (const PendingContact& it : contacts) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? it.a.get() : it.b.get();
            Collider* other = side == 0 ? it.b.get() : it.a.get();
            if (!self || !other) break;
            // Normal and relative velocity are turned round for the second side: a normal of
            // (0,1,0) told to a reaches b as (0,-1,0).
            const float sign = side == 0 ? 1.0f : -1.0f;
            Collision col{other, other->attachedRigidbody(), it.point, it.normal * sign, it.relativeVelocity * sign};
            for (auto& r : Receivers(*self)) {
                Component* comp = r.get();
                // Asked again before each call, because the hook before it may have destroyed this
                // component or either collider.
                if (!comp || !it.a || !it.b) continue;
                switch (it.kind) {
                case ContactKind::TriggerEnter: comp->OnTriggerEnter(*other); break;
                case ContactKind::TriggerStay: comp->OnTriggerStay(*other); break;
                case ContactKind::TriggerExit: comp->OnTriggerExit(*other); break;
                case ContactKind::CollisionEnter: comp->OnCollisionEnter(col); break;
                case ContactKind::CollisionExit: comp->OnCollisionExit(col); break;
                }
            }
        }
    }
}

// Moves the capsule at once, outside the fixed step, and returns which sides touched something.
// The hooks run last, when transform and simulation both hold the final pose. A capsule that is
// not built stays where it is and returns None.
unsigned PhysicsWorld::MoveCapsule(CharacterCapsule& capsule, const Vec3& delta) {
    PhysObject* o = Built(capsule);
    if (!o) return CollisionFlags::None;
    Transform& t = capsule.transform();
    const Vec3 pivot = t.position();
    // The transform may have changed since the last Sync, so the simulated capsule is brought to
    // it before the move starts.
    sim_->SetPose(*o, pivot, Rotation::Identity());
    detail::CapsuleShapeSettings s;
    s.height = capsule.height;
    s.radius = capsule.radius;
    s.slopeLimit = capsule.slopeLimit;
    s.stepOffset = capsule.stepOffset;
    s.skinWidth = capsule.skinWidth;
    const detail::CapsuleMover mover(*sim_, *o, s);
    // The mover works with the capsule's centre, the transform with its pivot. For a pivot of
    // (2,0,0) and a centreOffset of (0,1,0) the move starts at (2,1,0), and the offset is taken
    // off the result again.
    const detail::CapsuleMoveResult r = mover.Move(pivot + o->centreOffset, delta);
    const Vec3 end = r.centre - o->centreOffset;
    t.SetPosition(end);
    sim_->SetPose(*o, end, Rotation::Identity());
    // Without this the next Sync would set the same pose once more.
    o->stamp = t.changeStamp();

    // Keeps a weak handle beside the contact, whose object pointer may no longer be good once a
    // hook has run.
    struct HitRef {
        Ref<Collider> collider;
        detail::CapsuleContact contact;
    };
    std::vector<HitRef> hits;
    for (const auto& c : r.contacts) hits.push_back({ColliderOf(c.object), c});
    Ref<CharacterCapsule> self(&capsule);
    for (const HitRef& h : hits) {
        // A hook has destroyed the capsule, so the remaining hits have no receiver.
        if (!self) break;
        Collider* other = h.collider.get();
        if (!other) continue;
        CapsuleHit hit;
        hit.capsule = &capsule;
        hit.collider = other;
        hit.rigidbody = other->attachedRigidbody();
        hit.point = h.contact.point;
        hit.normal = h.contact.normal;
        hit.moveDirection = h.contact.moveDirection;
        hit.moveLength = h.contact.moveLength;
        std::vector<Ref<Component>> receivers;
        // Only components on the capsule's own object hear of the hit; unlike in Receivers, a body
        // further up is not included, and the touched object is not told.
        for (auto& comp : capsule.object().components()) receivers.emplace_back(comp.get());
        for (auto& rc : receivers)
            if (Component* comp = rc.get(); comp && h.collider && self) comp->OnCapsuleHit(hit);
    }
    return r.flags;
}

// Puts the simulated capsule where its transform is and gives it its present shape, with no sweep
// along the way and no hooks, unlike MoveCapsule.
void PhysicsWorld::PlaceCapsule(CharacterCapsule& capsule) {
    PhysObject* o = Built(capsule);
    if (!o) return;
    // The calls are virtual, so going through the base reference still reaches the capsule's own
    // overrides.
    const Collider& base = capsule;
    ShapeSpec spec;
    base.DescribeShape(spec, false);
    sim_->ReplaceShape(*o, spec);
    // Recorded so that Sync does not replace the shape a second time.
    o->sizeKey = base.SizeKey();
    o->center = capsule.center;
    sim_->SetPose(*o, capsule.transform().position(), Rotation::Identity());
}

Bounds PhysicsWorld::ColliderBounds(const Collider& c) const {
    // A collider that is not built keeps this box of no size at its position.
    Bounds b{c.transform().position(), c.transform().position()};
    if (PhysObject* o = Built(c)) sim_->Bounds(*o, b.min, b.max);
    return b;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t mask, QueryTriggers triggers) const {
    detail::RayHitInfo h;
    if (!detail::Queries(*sim_).Raycast(origin, direction, maxDistance, mask, sim_->HitTriggers(triggers), h))
        return false;
    hit = ToHit(h);
    // True promises a collider in hit. When the query finds nothing, hit keeps what the caller had
    // in it.
    return hit.collider != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t mask, QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    // Hits stay in the order in which the query returns them.
    for (const auto& h :
         detail::Queries(*sim_).RaycastAll(origin, direction, maxDistance, mask, sim_->HitTriggers(triggers)))
        out.push_back(ToHit(h));
    return out;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t mask, QueryTriggers triggers) const {
    detail::RayHitInfo h;
    if (!detail::Queries(*sim_).SphereCast(origin, radius, direction, maxDistance, mask, sim_->HitTriggers(triggers),
                                           h))
        return false;
    hit = ToHit(h);
    return hit.collider != nullptr;
}

// These are bare pointers, not weak handles: hold a Ref to any that must be kept past code that
// can destroy colliders.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    for (PhysObject* o : detail::Queries(*sim_).OverlapSphere(center, radius, mask, sim_->HitTriggers(triggers)))
        out.push_back(o->collider);
    return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t mask, QueryTriggers triggers) const {
    return detail::Queries(*sim_).CheckSphere(center, radius, mask, sim_->HitTriggers(triggers));
}

// Records the pair by collider, so that it holds through rebuilds, and tells the simulation now
// only if both are built; Build does it otherwise.
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto same = [&](const std::pair<Ref<Collider>, Ref<Collider>>& p) {
        return (p.first.get() == &a && p.second.get() == &b) || (p.first.get() == &b && p.second.get() == &a);
    };
    // Forget pairs whose colliders are gone.
    ignored_.erase(std::remove_if(ignored_.begin(), ignored_.end(), [](auto& p) { return !p.first || !p.second; }),
                   ignored_.end());
    auto it = std::find_if(ignored_.begin(), ignored_.end(), same);
    // A pair has at most one entry, so a single call with ignore = false undoes repeated calls
    // with true.
    if (ignore && it == ignored_.end()) ignored_.emplace_back(&a, &b);
    if (!ignore && it != ignored_.end()) ignored_.erase(it);
    PhysObject* pa = Built(a);
    PhysObject* pb = Built(b);
    if (pa && pb) sim_->IgnorePair(*pa, *pb, ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    for (auto& [x, y] : ignored_)
        if ((x.get() == &a && y.get() == &b) || (x.get() == &b && y.get() == &a)) return true;
    return false;
}

// The list is what lasts: Build reads the setting back from it, so it can be set before the
// collider is built. Handles of destroyed colliders are dropped on the way.
void PhysicsWorld::SetQueryOnly(Collider& c, bool on) {
    queryOnly_.erase(std::remove_if(queryOnly_.begin(), queryOnly_.end(), [](auto& r) { return !r; }), queryOnly_.end());
    auto it = std::find_if(queryOnly_.begin(), queryOnly_.end(), [&](auto& r) { return r.get() == &c; });
    if (on && it == queryOnly_.end()) queryOnly_.emplace_back(&c);
    if (!on && it != queryOnly_.end()) queryOnly_.erase(it);
    if (PhysObject* o = Built(c)) sim_->SetQueryOnly(*o, on);
}

bool PhysicsWorld::IsQueryOnly(const Collider& c) const {
    for (auto& r : queryOnly_)
        if (r.get() == &c) return true;
    return false;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { sim_->IgnoreLayers(a, b, ignore); }
// The simulation answers whether the layers collide, hence the negation.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !sim_->LayersCollide(a, b); }
Vec3 PhysicsWorld::gravity() const { return sim_->Gravity(); }
void PhysicsWorld::SetGravity(const Vec3& g) { sim_->SetGravity(g); }
bool PhysicsWorld::queriesHitTriggers() const { return sim_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { sim_->queriesHitTriggers = hit; }
void PhysicsWorld::AppendDebugLines(std::vector<Vec3>& lines) const { sim_->AppendDebugLines(lines); }
void PhysicsWorld::AppendStaticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    sim_->AppendStaticTriangles(vertices, indices);
}
int PhysicsWorld::SimulatedBodyCount() const { return sim_->BodyCount(); }

// The gate for the body calls below. Null means that the body is not simulated, has no main
// collider, or has one whose object is not built or is no body; setters then do nothing.
PhysObject* PhysicsWorld::BodyOf(const RigidBody& body) const {
    if (!body.simulated()) return nullptr;
    Collider* c = body.mainCollider();
    PhysObject* o = c ? Built(*c) : nullptr;
    return o && o->IsBody() ? o : nullptr;
}

Vec3 PhysicsWorld::Velocity(const RigidBody& body) const {
    const PhysObject* o = BodyOf(body);
    return o ? sim_->Velocity(*o) : Vec3(0);
}

// A velocity given while there is no simulated object is dropped here, not kept for later.
void PhysicsWorld::SetVelocity(RigidBody& body, const Vec3& v) {
    if (PhysObject* o = BodyOf(body)) sim_->SetVelocity(*o, v);
}

Vec3 PhysicsWorld::AngularVelocity(const RigidBody& body) const {
    const PhysObject* o = BodyOf(body);
    return o ? sim_->AngularVelocity(*o) : Vec3(0);
}

void PhysicsWorld::SetAngularVelocity(RigidBody& body, const Vec3& w) {
    if (PhysObject* o = BodyOf(body)) sim_->SetAngularVelocity(*o, w);
}

void PhysicsWorld::AddForce(RigidBody& body, const Vec3& force, ForceMode mode) {
    if (PhysObject* o = BodyOf(body)) sim_->AddForce(*o, force, mode);
}

void PhysicsWorld::AddForceAtPosition(RigidBody& body, const Vec3& force, const Vec3& point, ForceMode mode) {
    if (PhysObject* o = BodyOf(body)) sim_->AddForceAtPosition(*o, force, point, mode);
}

void PhysicsWorld::AddTorque(RigidBody& body, const Vec3& torque, ForceMode mode) {
    if (PhysObject* o = BodyOf(body)) sim_->AddTorque(*o, torque, mode);
}

void PhysicsWorld::WakeUp(RigidBody& body) {
    if (PhysObject* o = BodyOf(body)) sim_->WakeUp(*o);
}

// A body without a simulated object counts as not sleeping.
bool PhysicsWorld::IsSleeping(const RigidBody& body) const {
    const PhysObject* o = BodyOf(body);
    return o && sim_->IsSleeping(*o);
}

Vec3 PhysicsWorld::WorldCenterOfMass(const RigidBody& body) const {
    const PhysObject* o = BodyOf(body);
    // Falls back to the transform's position, so callers still get a point on the object, where
    // the velocities fall back to zero.
    return o ? sim_->WorldCentreOfMass(*o) : body.transform().position();
}

}  // namespace eng
