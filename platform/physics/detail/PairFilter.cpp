/*
 * Decides which objects may touch from a symmetric 32 by 32 bit matrix, a set of ignored pairs and
 * the kinds of the two objects. Collide applies the three in turn, while SolidFor replaces the
 * kind test with its own. The setters report whether anything changed, so a caller knows when
 * existing pairs must be filtered again.
 */
#include "platform/physics/detail/PairFilter.h"

namespace eng::detail {

PairFilter::PairFilter() {
    for (auto& row : matrix_) row = 0xffffffffu;
}

bool PairFilter::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (matrix_[a] >> b) & 1u;
}

bool PairFilter::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31 || LayersCollide(a, b) == collide) return false;
    if (collide) {
        // Both halves are written, so a look-up gives the same answer in either order.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    return true;
}

bool PairFilter::PairIgnored(const PhysObject* a, const PhysObject* b) const {
    return !ignored_.empty() && ignored_.count(MakeKey(a, b)) > 0;
}

bool PairFilter::SetPairIgnored(const PhysObject* a, const PhysObject* b, bool ignore) {
    if (!a || !b || a == b || PairIgnored(a, b) == ignore) return false;
    if (ignore) ignored_.insert(MakeKey(a, b));
    else ignored_.erase(MakeKey(a, b));
    return true;
}

// The entries hold bare addresses: one left behind could match a new object allocated at the same
// place.
void PairFilter::Forget(const PhysObject* o) {
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        if (it->first == o || it->second == o) it = ignored_.erase(it);
        else ++it;
    }
}

bool PairFilter::PairMatters(const PhysObject* a, const PhysObject* b) {
    if (a->queryOnly && !(b->IsDynamic() || b->IsCharacter())) return false;
    if (b->queryOnly && !(a->IsDynamic() || a->IsCharacter())) return false;
    // A kinematic body thus meets a still trigger, but not a solid static wall.
    if (a->trigger || b->trigger) return a->Moves() || b->Moves();
    return a->IsDynamic() || b->IsDynamic();
}

bool PairFilter::Collide(const PhysObject* a, const PhysObject* b) const {
    if (!LayersCollide(a->layer, b->layer)) return false;
    if (PairIgnored(a, b)) return false;
    return PairMatters(a, b);
}

bool PairFilter::QueryAccepts(const PhysObject* o, uint32_t mask, bool hitTriggers) {
    if (!o) return false;
    if (o->trigger && !hitTriggers) return false;
    // The range is tested before the shift, because shifting a 32-bit value by 32 or more is
    // undefined.
    return o->layer >= 0 && o->layer < 32 && ((mask >> o->layer) & 1u);
}

bool PairFilter::SolidFor(const PhysObject* self, const PhysObject* o) const {
    if (!o || o == self || o->trigger) return false;
    if (!LayersCollide(self->layer, o->layer)) return false;
    return !PairIgnored(self, o);
}

}  // namespace eng::detail
