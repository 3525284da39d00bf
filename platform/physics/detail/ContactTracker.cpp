/*
 * Compares the contact manifolds a simulation step leaves with the pairs remembered from earlier
 * steps, and reports the difference as events. Update stamps the pairs it finds touching with a
 * step number, holds enters and stays back in a buffer, and ends the pairs whose stamp is old. End
 * closes an object's pairs outside a step, so it has to run while the object still exists. The
 * pair list and the hash index must agree on positions, which Erase maintains.
 */
#include "platform/physics/detail/ContactTracker.h"

#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/Registry.h"

#include <functional>

namespace eng::detail {
namespace {

// Contacts closer than this count as touching for triggers and collisions.
constexpr btScalar kTouchDistance = 0.005;

}  // namespace

// The mix depends on order, which works because MakeKey sorts the two pointers first: (a, b) and
// (b, a) arrive here as one key.
size_t ContactTracker::KeyHash::operator()(const Key& k) const noexcept {
    const size_t a = std::hash<const void*>()(k.first);
    const size_t b = std::hash<const void*>()(k.second);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

ContactEvent ContactTracker::Event(ContactKind kind, const Pair& p) {
    ContactEvent e;
    e.kind = kind;
    e.a = p.key.first;
    e.b = p.key.second;
    e.point = p.point;
    e.normal = p.normal;
    e.relativeVelocity = p.relativeVelocity;
    return e;
}

// Swap and pop: the last pair fills the gap and its index entry is corrected. Erasing slot 1 of 4
// moves the pair from slot 3 into it, so the loops that erase look at the same slot again instead
// of advancing.
void ContactTracker::Erase(size_t index) {
    index_.erase(pairs_[index].key);
    if (index + 1 != pairs_.size()) {
        pairs_[index] = pairs_.back();
        index_[pairs_[index].key] = index;
    }
    pairs_.pop_back();
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher, const Registry& registry,
                            std::vector<ContactEvent>& events) {
    ++step_;
    began_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int best = -1;
        btScalar bestDist = kTouchDistance;
        for (int c = 0; c < m->getNumContacts(); ++c) {
            const btScalar d = m->getContactPoint(c).getDistance();
            // The deepest point wins, since distance is negative in penetration. A manifold with
            // no point within the limit leaves best at -1 and is skipped.
            if (d <= bestDist) {
                bestDist = d;
                best = c;
            }
        }
        if (best < 0) continue;
        const btManifoldPoint& cp = m->getContactPoint(best);
        // A static group reports which of its boxes touched as the point's child index.
        PhysObject* a = registry.Resolve(m->getBody0(), cp.m_index0);
        PhysObject* b = registry.Resolve(m->getBody1(), cp.m_index1);
        if (!a || !b || a == b) continue;
        const bool trigger = a->trigger || b->trigger;
        // The capsule reports its own contacts while it moves.
        if (!trigger && (a->IsCharacter() || b->IsCharacter())) continue;
        if (!PairFilter::PairMatters(a, b)) continue;

        const Key key = MakeKey(a, b);
        // The size before the push is the very slot a new pair will take.
        auto [it, added] = index_.try_emplace(key, pairs_.size());
        if (added) pairs_.push_back(Pair{key});
        Pair& p = pairs_[it->second];
        if (!added && p.seen == step_) continue;  // a second manifold of the same pair
        // A pair whose trigger state changed while touching ends as the old kind here and enters
        // as the new kind below.
        const bool flipped = !added && p.trigger != trigger;
        if (flipped) events.push_back(Event(p.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, p));

        // Bullet's normal points from body1 to body0; keep it from key.second to key.first.
        const float flip = key.first != a ? -1.0f : 1.0f;
        p.trigger = trigger;
        p.seen = step_;
        p.normal = FromBt(cp.m_normalWorldOnB) * flip;
        p.point = FromBt(cp.getPositionWorldOnB());
        // Velocities from before the solver stopped them: how hard they met.
        auto pointVelocity = [&](const PhysObject* o) {
            if (!o->rb || o->spec.kind == BodyKind::Static) return Vec3(0);
            const Vec3 r = p.point - FromBt(o->rb->getCenterOfMassPosition());
            return o->stepStartVelocity + glm::cross(o->stepStartAngularVelocity, r);
        };
        p.relativeVelocity = (pointVelocity(b) - pointVelocity(a)) * flip;

        if (added || flipped) began_.push_back(Event(trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, p));
        else if (trigger) began_.push_back(Event(ContactKind::TriggerStay, p));
    }

    for (size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].seen == step_) {
            ++i;
            continue;
        }
        events.push_back(Event(pairs_[i].trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, pairs_[i]));
        Erase(i);
    }
    // Exits went straight into the list, so they come before this step's enters and stays.
    events.insert(events.end(), began_.begin(), began_.end());
}

void ContactTracker::End(const PhysObject* o, std::vector<ContactEvent>* exits) {
    for (size_t i = 0; i < pairs_.size();) {
        const Pair& p = pairs_[i];
        if (p.key.first != o && p.key.second != o) {
            ++i;
            continue;
        }
        if (exits) {
            // Copied before Erase, which overwrites or removes the slot that p refers to.
            ContactEvent e = Event(p.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, p);
            e.relativeVelocity = Vec3(0);
            exits->push_back(e);
        }
        Erase(i);
    }
}

}  // namespace eng::detail
