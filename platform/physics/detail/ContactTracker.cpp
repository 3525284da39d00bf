#include "platform/physics/detail/ContactTracker.h"

#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/PairFilter.h"

namespace eng::detail {
namespace {

// Contacts closer than this count as touching for triggers and collisions.
constexpr btScalar kTouchDistance = 0.005;

PhysObject* Owner(const btCollisionObject* co) {
    return co ? static_cast<PhysObject*>(co->getUserPointer()) : nullptr;
}

}  // namespace

ContactEvent ContactTracker::Event(ContactKind kind, const Key& key, const Info& info) {
    ContactEvent e;
    e.kind = kind;
    e.a = key.first;
    e.b = key.second;
    e.point = info.point;
    e.normal = info.normal;
    e.relativeVelocity = info.relativeVelocity;
    return e;
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher, std::vector<ContactEvent>& events) {
    std::map<Key, Info> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        PhysObject* a = Owner(m->getBody0());
        PhysObject* b = Owner(m->getBody1());
        if (!a || !b || a == b || !a->enabled || !b->enabled) continue;
        int best = -1;
        btScalar bestDist = kTouchDistance;
        for (int c = 0; c < m->getNumContacts(); ++c) {
            const btScalar d = m->getContactPoint(c).getDistance();
            if (d <= bestDist) {
                bestDist = d;
                best = c;
            }
        }
        if (best < 0) continue;
        const bool trigger = a->trigger || b->trigger;
        // The capsule reports its own contacts while it moves.
        if (!trigger && (a->body.kind == BodyKind::Character || b->body.kind == BodyKind::Character)) continue;
        if (!PairFilter::PairMatters(a, b)) continue;
        const btManifoldPoint& cp = m->getContactPoint(best);
        Info info;
        info.trigger = trigger;
        // Bullet's normal points from body1 to body0; keep it from key.second to key.first.
        const Key key = MakeKey(a, b);
        const float flip = key.first != a ? -1.0f : 1.0f;
        info.normal = FromBt(cp.m_normalWorldOnB) * flip;
        info.point = FromBt(cp.getPositionWorldOnB());
        // Velocities from before the solver stopped them: how hard they met.
        auto pointVelocity = [&](const PhysObject* o) {
            if (o->body.kind == BodyKind::Static) return Vec3(0);
            const Vec3 r = info.point - FromBt(o->rb->getCenterOfMassPosition());
            return o->stepStartVelocity + glm::cross(o->stepStartAngularVelocity, r);
        };
        info.relativeVelocity = (pointVelocity(b) - pointVelocity(a)) * flip;
        now.emplace(key, info);
    }

    for (const auto& [key, info] : touching_) {
        auto it = now.find(key);
        if (it == now.end() || it->second.trigger != info.trigger)
            events.push_back(Event(info.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, key, info));
    }
    for (const auto& [key, info] : now) {
        auto it = touching_.find(key);
        const bool was = it != touching_.end() && it->second.trigger == info.trigger;
        if (!was) events.push_back(Event(info.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, key, info));
        else if (info.trigger) events.push_back(Event(ContactKind::TriggerStay, key, info));
    }
    touching_ = std::move(now);
}

void ContactTracker::End(const PhysObject* o, std::vector<ContactEvent>* exits) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.first != o && it->first.second != o) {
            ++it;
            continue;
        }
        if (exits) {
            ContactEvent e = Event(it->second.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit,
                                   it->first, it->second);
            e.relativeVelocity = Vec3(0);
            exits->push_back(e);
        }
        it = touching_.erase(it);
    }
}

}  // namespace eng::detail
