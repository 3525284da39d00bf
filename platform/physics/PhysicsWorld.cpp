#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleHit.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/CapsuleMover.h"
#include "platform/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cstring>

namespace eng {

using detail::BodyKind;
using detail::BodySpec;
using detail::ContactEvent;
using detail::ContactKind;
using detail::PhysObject;
using detail::ShapeSpec;

struct PhysicsWorld::Entry {
    Ref<Collider> ref;
    Collider* collider = nullptr;
    PhysObject* obj = nullptr;
    Ref<RigidBody> body;  // the body this collider belongs to, if any
    bool primary = false; // the body simulates with this collider
    uint64_t stamp = ~0ull;
    Vec4 sizeKey{0};
    Vec3 center{0};
    Vec3 scale{1};
    bool trigger = false;
    int layer = 0;
    bool movedLastStep = false;
    BodySpec requested;  // as last asked of the scene (which may have refused parts)
    bool refusedForPose = false;  // left out for where it was, not for its shape
};

// Handlers may disable or destroy colliders: contacts wait for delivery
// holding weak handles only.
struct PhysicsWorld::PendingContact {
    ContactKind kind;
    Ref<Collider> a, b;
    Vec3 point, normal, relativeVelocity;
};

struct PhysicsWorld::HingeEntry {
    Ref<HingeJoint> ref;
    HingeJoint* joint = nullptr;
    detail::PhysHinge* hinge = nullptr;
    bool tried = false;
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
};

namespace {

// Bit-wise, so that a size that is not a number reads as unchanged and is
// reported once instead of on every step.
template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

bool SameSpec(const BodySpec& a, const BodySpec& b) {
    return a.kind == b.kind && SameBits(a.mass, b.mass) && a.useGravity == b.useGravity && SameBits(a.drag, b.drag) &&
           SameBits(a.angularDrag, b.angularDrag) && a.constraints == b.constraints;
}

// Hooks reach the collider's object and, when a body up the hierarchy
// carries it, the body's object too.
std::vector<Ref<Component>> Receivers(Collider& c) {
    std::vector<Ref<Component>> out;
    for (auto& comp : c.object().components()) out.emplace_back(comp.get());
    if (RigidBody* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object())
        for (auto& comp : rb->object().components()) out.emplace_back(comp.get());
    return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<detail::PhysicsScene>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : entries_)
        if (Collider* c = e->ref.get()) c->phys_ = nullptr;
    for (auto& h : hinges_)
        if (HingeJoint* j = h->ref.get()) j->hinge_ = nullptr;
}

Collider* PhysicsWorld::ColliderOf(const PhysObject* o) { return o ? static_cast<Collider*>(o->owner) : nullptr; }

PhysObject* PhysicsWorld::ObjectOf(const Collider& c) { return c.phys_; }

PhysObject* PhysicsWorld::BodyObject(const RigidBody& body) {
    if (!body.simulated()) return nullptr;
    Collider* c = body.mainCollider();
    PhysObject* o = c ? c->phys_ : nullptr;
    return o && o->IsBody() ? o : nullptr;
}

PhysicsWorld::Entry* PhysicsWorld::Find(const Collider& c) {
    auto it = index_.find(&c);
    return it == index_.end() ? nullptr : it->second;
}

const PhysicsWorld::Entry* PhysicsWorld::Find(const Collider& c) const {
    auto it = index_.find(&c);
    return it == index_.end() ? nullptr : it->second;
}

namespace {

struct BodyChoice {
    RigidBody* body = nullptr;
    bool primary = false;
    BodySpec spec;
};

BodySpec SpecOf(const RigidBody& rb, bool primary) {
    BodySpec s;
    s.kind = (primary && !rb.isKinematic) ? BodyKind::Dynamic : BodyKind::Kinematic;
    s.mass = rb.mass;
    s.useGravity = rb.useGravity;
    s.drag = rb.drag;
    s.angularDrag = rb.angularDrag;
    s.constraints = static_cast<unsigned>(rb.constraints);
    return s;
}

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
    return out;
}

}  // namespace

void PhysicsWorld::Create(Entry& e) {
    Collider& c = *e.collider;
    const bool character = c.IsCharacter();
    ShapeSpec spec;
    c.DescribeShape(spec, true);
    Transform& t = c.transform();
    spec.scale = character ? Vec3(1) : t.lossyScale();
    const BodyChoice choice = ChooseBody(c, character);
    e.body = choice.body;
    e.primary = choice.primary;
    e.requested = choice.spec;
    e.sizeKey = c.SizeKey();
    e.center = c.center;
    e.scale = spec.scale;
    e.trigger = c.isTrigger;
    e.layer = c.object().layer;
    e.stamp = t.changeStamp();
    const Quat rot = character ? Rotation::Identity() : t.rotation();
    e.obj = scene_->Create(c.object().name, spec, choice.spec, t.position(), rot, &c, e.layer, c.isTrigger);
    c.phys_ = e.obj;
    c.refused_ = e.obj == nullptr;
    if (!e.obj) {
        e.refusedForPose = !IsFinite(t.position()) || !IsFinite(rot) || !IsFinite(spec.scale);
        return;
    }
    for (auto& [a, b] : ignored_) {
        if (!a || !b) continue;
        Collider* other = a.get() == &c ? b.get() : (b.get() == &c ? a.get() : nullptr);
        if (other && other->phys_) scene_->IgnorePair(e.obj, other->phys_, true);
    }
}

void PhysicsWorld::Register(Collider& c) {
    if (Entry* e = Find(c)) {
        if (!e->obj) Create(*e);
        return;
    }
    auto owned = std::make_unique<Entry>();
    owned->ref = &c;
    owned->collider = &c;
    Entry* e = owned.get();
    entries_.push_back(std::move(owned));
    index_[&c] = e;
    Create(*e);
    // A new main collider demotes the one the body simulated with so far.
    if (e->primary) RefreshBodies(c.object());
}

void PhysicsWorld::Unregister(Collider& c) {
    auto it = index_.find(&c);
    if (it == index_.end()) return;
    Entry* e = it->second;
    std::vector<ContactEvent> exits;
    const PhysObject* gone = e->obj;  // freed below: compared, never read
    if (e->obj) scene_->Destroy(e->obj, &exits);
    c.phys_ = nullptr;
    const bool wasPrimary = e->primary;
    index_.erase(it);
    entries_.erase(std::find_if(entries_.begin(), entries_.end(), [&](auto& p) { return p.get() == e; }));
    if (unloading_) exits.clear();
    // The exits name this collider; it still exists while its hooks run.
    struct Exit {
        bool trigger;
        Ref<Collider> other;
    };
    std::vector<Exit> pending;
    for (const ContactEvent& ev : exits) {
        PhysObject* other = ev.a == gone ? ev.b : ev.a;
        pending.push_back({ev.kind == ContactKind::TriggerExit, ColliderOf(other)});
    }
    Ref<Collider> self(&c);
    for (const Exit& x : pending) {
        for (int side = 0; side < 2; ++side) {
            Collider* me = side == 0 ? x.other.get() : self.get();
            Collider* them = side == 0 ? self.get() : x.other.get();
            if (!me || !them) break;
            const Collision col{them, them->attachedRigidbody(), {}, {}, {}};
            for (auto& r : Receivers(*me)) {
                Component* comp = r.get();
                if (!comp || !self || !x.other) continue;  // a hook may destroy either
                if (x.trigger) comp->OnTriggerExit(*them);
                else comp->OnCollisionExit(col);
            }
        }
    }
    if (wasPrimary && c.alive()) RefreshBodies(c.object());
}

void PhysicsWorld::RefreshBodies(SceneObject& object) {
    std::vector<Collider*> colliders = object.GetComponentsInChildren<Collider>(true);
    for (Collider* c : colliders) {
        Entry* e = Find(*c);
        if (!e) continue;
        if (!e->obj) continue;
        const BodyChoice choice = ChooseBody(*c, c->IsCharacter());
        e->body = choice.body;
        e->primary = choice.primary;
        e->requested = choice.spec;
        scene_->SetBody(e->obj, choice.spec);
        Transform& t = c->transform();
        scene_->SetPose(e->obj, t.position(), c->IsCharacter() ? Rotation::Identity() : t.rotation());
        e->stamp = t.changeStamp();
    }
}

void PhysicsWorld::ApplyBody(RigidBody& body) {
    Collider* main = body.mainCollider();
    if (!main) return;
    Entry* e = Find(*main);
    if (!e || !e->obj || !e->primary) return;
    const BodySpec spec = SpecOf(body, true);
    if (!SameSpec(spec, e->requested)) {
        scene_->SetBody(e->obj, spec);
        e->requested = spec;
    }
}

void PhysicsWorld::RegisterHinge(HingeJoint& h) {
    for (auto& e : hinges_)
        if (e->joint == &h) return;
    auto e = std::make_unique<HingeEntry>();
    e->ref = &h;
    e->joint = &h;
    hinges_.push_back(std::move(e));
}

void PhysicsWorld::UnregisterHinge(HingeJoint& h) {
    auto it = std::find_if(hinges_.begin(), hinges_.end(), [&](auto& e) { return e->joint == &h; });
    if (it == hinges_.end()) return;
    if ((*it)->hinge) scene_->DestroyHinge((*it)->hinge);
    h.hinge_ = nullptr;
    hinges_.erase(it);
}

void PhysicsWorld::Sync(Entry& e, float dt) {
    Collider& c = *e.collider;
    Transform& t = c.transform();
    const uint64_t stamp = t.changeStamp();
    const bool character = c.IsCharacter();
    if (!e.obj) {
        // Refused as bad input: try again once the collider is edited, or
        // once an object refused for its pose has been put somewhere real.
        const bool edited = !SameBits(c.SizeKey(), e.sizeKey) || !SameBits(c.center, e.center);
        const bool placed = e.refusedForPose && stamp != e.stamp && IsFinite(t.position()) &&
                            IsFinite(t.rotation()) && IsFinite(t.lossyScale());
        if (edited || placed) Create(e);
        else e.stamp = stamp;
        return;
    }
    const bool moved = stamp != e.stamp;
    Vec3 scale = e.scale;
    if (moved && !character) scale = t.lossyScale();
    if (!SameBits(c.SizeKey(), e.sizeKey) || !SameBits(c.center, e.center) || !SameBits(scale, e.scale)) {
        ShapeSpec spec;
        c.DescribeShape(spec, true);
        spec.scale = scale;
        scene_->ReplaceShape(e.obj, spec);
        e.sizeKey = c.SizeKey();
        e.center = c.center;
        e.scale = scale;
    }
    if (c.isTrigger != e.trigger) {
        scene_->SetTrigger(e.obj, c.isTrigger);
        e.trigger = c.isTrigger;
    }
    if (c.object().layer != e.layer) {
        scene_->SetLayer(e.obj, c.object().layer);
        e.layer = c.object().layer;
    }
    if (RigidBody* rb = e.body.get()) {
        const BodySpec spec = SpecOf(*rb, e.primary);
        if (!SameSpec(spec, e.requested)) {
            scene_->SetBody(e.obj, spec);
            e.requested = spec;
        }
    } else if (e.body.IsMissing()) {
        e.body = nullptr;
        e.requested = BodySpec{};
        scene_->SetBody(e.obj, e.requested);
    }
    const BodyKind kind = e.obj->body.kind;
    if (kind == BodyKind::Kinematic) {
        if (moved || e.movedLastStep) scene_->MoveKinematic(e.obj, t.position(), t.rotation(), dt);
        e.movedLastStep = moved;
    } else if (moved) {
        scene_->SetPose(e.obj, t.position(), character ? Rotation::Identity() : t.rotation());
    }
    e.stamp = stamp;
}

void PhysicsWorld::SyncHinge(HingeEntry& h) {
    HingeJoint& j = *h.joint;
    if (h.hinge && !h.hinge->constraint) {
        // Its body left the simulation; build it again when the body is back.
        scene_->DestroyHinge(h.hinge);
        h.hinge = nullptr;
        j.hinge_ = nullptr;
        h.tried = false;
    }
    if (!h.hinge) {
        if (h.tried) return;
        h.tried = true;
        RigidBody* rb = j.GetComponent<RigidBody>();
        Collider* main = rb && rb->simulated() ? rb->mainCollider() : nullptr;
        PhysObject* body = main ? main->phys_ : nullptr;
        if (!body) {
            if (!j.refused_)
                Log::Error("Hinge joint on '" + j.object().name +
                           "' has no rigid body with a collider; it is left out of the physics.");
            j.refused_ = true;
            return;
        }
        PhysObject* connected = nullptr;
        if (RigidBody* other = j.connectedBody.get())
            if (Collider* oc = other->mainCollider()) connected = oc->phys_;
        h.hinge = scene_->CreateHinge(j.object().name, body, connected, j.anchor * j.transform().lossyScale(), j.axis);
        j.hinge_ = h.hinge;
        j.refused_ = h.hinge == nullptr;
        if (!h.hinge) return;
        h.useLimits = !j.useLimits;  // force the first apply
    }
    const bool changed = h.useLimits != j.useLimits || h.limits.min != j.limits.min || h.limits.max != j.limits.max ||
                         h.useMotor != j.useMotor || h.motor.targetVelocity != j.motor.targetVelocity ||
                         h.motor.force != j.motor.force || h.motor.freeSpin != j.motor.freeSpin;
    if (!changed) return;
    h.useLimits = j.useLimits;
    h.limits = j.limits;
    h.useMotor = j.useMotor;
    h.motor = j.motor;
    detail::PhysHinge* p = h.hinge;
    p->useLimits = j.useLimits;
    p->minAngle = j.limits.min;
    p->maxAngle = j.limits.max;
    p->useMotor = j.useMotor;
    p->targetVelocity = j.motor.targetVelocity;
    p->force = j.motor.force;
    p->freeSpin = j.motor.freeSpin;
    scene_->ApplyHingeSettings(p);
}

void PhysicsWorld::FixedStep(World&, float dt) {
    unloading_ = false;  // a load that failed half-way never said it was done
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.ref) continue;
        Sync(e, dt);
    }
    for (auto& h : hinges_)
        if (h->ref) SyncHinge(*h);
    events_.clear();
    scene_->Step(dt, events_);
    for (const ContactEvent& e : events_)
        pending_.push_back({e.kind, ColliderOf(e.a), ColliderOf(e.b), e.point, e.normal, e.relativeVelocity});
    events_.clear();
    // Parents first: writing a parent moves its children, which must then be
    // set to their own simulated poses (ragdoll bones).
    moved_.clear();
    for (auto& ep : entries_) {
        Entry& e = *ep;
        if (!e.obj || !e.primary || !e.obj->IsDynamic() || scene_->IsSleeping(e.obj) || !e.ref) continue;
        int depth = 0;
        for (const Transform* t = e.collider->transform().parent(); t; t = t->parent()) ++depth;
        moved_.emplace_back(depth, &e);
    }
    std::stable_sort(moved_.begin(), moved_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, e] : moved_) {
        Vec3 p;
        Quat q;
        scene_->GetPose(e->obj, p, q);
        e->collider->transform().SetPositionAndRotation(p, q);
    }
    for (auto& [depth, e] : moved_) e->stamp = e->collider->transform().changeStamp();
}

void PhysicsWorld::AfterFixedStep(World&) {
    if (pending_.empty()) return;
    std::vector<PendingContact> contacts;
    contacts.swap(pending_);
    Deliver(contacts);
}

void PhysicsWorld::Deliver(const std::vector<PendingContact>& contacts) {
    for (const PendingContact& it : contacts) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? it.a.get() : it.b.get();
            Collider* other = side == 0 ? it.b.get() : it.a.get();
            if (!self || !other) break;
            const float sign = side == 0 ? 1.0f : -1.0f;
            Collision col{other, other->attachedRigidbody(), it.point, it.normal * sign, it.relativeVelocity * sign};
            for (auto& r : Receivers(*self)) {
                Component* comp = r.get();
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

unsigned PhysicsWorld::MoveCapsule(CharacterCapsule& capsule, const Vec3& delta) {
    Entry* e = Find(capsule);
    if (!e || !e->obj) return CollisionFlags::None;
    Transform& t = capsule.transform();
    const Vec3 pivot = t.position();
    scene_->SetPose(e->obj, pivot, Rotation::Identity());
    detail::CapsuleShapeSettings s;
    s.height = capsule.height;
    s.radius = capsule.radius;
    s.slopeLimit = capsule.slopeLimit;
    s.stepOffset = capsule.stepOffset;
    s.skinWidth = capsule.skinWidth;
    detail::CapsuleMover mover(*scene_, e->obj, s);
    const detail::CapsuleMoveResult r = mover.Move(pivot + e->obj->centreOffset, delta);
    const Vec3 end = r.centre - e->obj->centreOffset;
    t.SetPosition(end);
    scene_->SetPose(e->obj, end, Rotation::Identity());
    e->stamp = t.changeStamp();

    struct HitRef {
        Ref<Collider> collider;
        detail::CapsuleContact contact;
    };
    std::vector<HitRef> hits;
    for (const auto& c : r.contacts) hits.push_back({ColliderOf(c.object), c});
    Ref<CharacterCapsule> self(&capsule);
    for (const HitRef& h : hits) {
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
        for (auto& comp : capsule.object().components()) receivers.emplace_back(comp.get());
        for (auto& rc : receivers)
            if (Component* comp = rc.get(); comp && h.collider && self) comp->OnCapsuleHit(hit);
    }
    return r.flags;
}

void PhysicsWorld::PlaceCapsule(CharacterCapsule& capsule) {
    Entry* e = Find(capsule);
    if (!e || !e->obj) return;
    const Collider& base = capsule;
    ShapeSpec spec;
    base.DescribeShape(spec, false);
    scene_->ReplaceShape(e->obj, spec);
    e->sizeKey = base.SizeKey();
    e->center = capsule.center;
    scene_->SetPose(e->obj, capsule.transform().position(), Rotation::Identity());
}

namespace {

RaycastHit ToHit(const detail::RayHitInfo& h) {
    RaycastHit out;
    out.collider = PhysicsWorld::ColliderOf(h.object);
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    return out;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t mask, QueryTriggers triggers) const {
    detail::RayHitInfo h;
    if (!scene_->Raycast(origin, direction, maxDistance, mask, scene_->HitTriggers(triggers), h)) return false;
    hit = ToHit(h);
    return hit.collider != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t mask, QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    for (const auto& h : scene_->RaycastAll(origin, direction, maxDistance, mask, scene_->HitTriggers(triggers)))
        out.push_back(ToHit(h));
    return out;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t mask, QueryTriggers triggers) const {
    detail::RayHitInfo h;
    if (!scene_->SphereCast(origin, radius, direction, maxDistance, mask, scene_->HitTriggers(triggers), h))
        return false;
    hit = ToHit(h);
    return hit.collider != nullptr;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    for (PhysObject* o : scene_->OverlapSphere(center, radius, mask, scene_->HitTriggers(triggers)))
        if (Collider* c = ColliderOf(o)) out.push_back(c);
    return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t mask, QueryTriggers triggers) const {
    return scene_->CheckSphere(center, radius, mask, scene_->HitTriggers(triggers));
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto same = [&](const std::pair<Ref<Collider>, Ref<Collider>>& p) {
        return (p.first.get() == &a && p.second.get() == &b) || (p.first.get() == &b && p.second.get() == &a);
    };
    // Forget pairs whose colliders are gone.
    ignored_.erase(std::remove_if(ignored_.begin(), ignored_.end(), [](auto& p) { return !p.first || !p.second; }),
                   ignored_.end());
    auto it = std::find_if(ignored_.begin(), ignored_.end(), same);
    if (ignore && it == ignored_.end()) ignored_.emplace_back(&a, &b);
    if (!ignore && it != ignored_.end()) ignored_.erase(it);
    if (a.phys_ && b.phys_) scene_->IgnorePair(a.phys_, b.phys_, ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    for (auto& [x, y] : ignored_)
        if ((x.get() == &a && y.get() == &b) || (x.get() == &b && y.get() == &a)) return true;
    return false;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { scene_->IgnoreLayers(a, b, ignore); }
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !scene_->LayersCollide(a, b); }
Vec3 PhysicsWorld::gravity() const { return scene_->Gravity(); }
void PhysicsWorld::SetGravity(const Vec3& g) { scene_->SetGravity(g); }
bool PhysicsWorld::queriesHitTriggers() const { return scene_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { scene_->queriesHitTriggers = hit; }
void PhysicsWorld::AppendDebugLines(std::vector<Vec3>& lines) const { scene_->AppendDebugLines(lines); }
void PhysicsWorld::AppendStaticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    scene_->AppendStaticTriangles(vertices, indices);
}

}  // namespace eng
