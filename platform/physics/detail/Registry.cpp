/*
 * Hands out slot numbers for records and static groups and turns a Bullet object's two user
 * indices back into a record. Records are owned here, groups are only pointed to. Freed slots are
 * reused, so a Bullet object must not outlive its record's slot, or its index could name another
 * record.
 */
#include "platform/physics/detail/Registry.h"

namespace eng::detail {
namespace {

template <class T>
int TakeSlot(std::vector<T>& slots, std::vector<int>& free) {
    // With three slots and slot 1 free, the next id is 1 and the one after it 3.
    if (!free.empty()) {
        const int id = free.back();
        free.pop_back();
        return id;
    }
    slots.emplace_back();
    return static_cast<int>(slots.size()) - 1;
}

}  // namespace

PhysObject& Registry::Add(std::unique_ptr<PhysObject> o) {
    const int id = TakeSlot(objects_, freeObjects_);
    o->id = id;
    objects_[static_cast<size_t>(id)] = std::move(o);
    ++count_;
    return *objects_[static_cast<size_t>(id)];
}

void Registry::Remove(PhysObject& o) {
    // The id is copied first because the reset below destroys `o`; the caller's reference is dead
    // afterwards.
    const int id = o.id;
    if (id < 0 || id >= static_cast<int>(objects_.size()) || objects_[static_cast<size_t>(id)].get() != &o) return;
    objects_[static_cast<size_t>(id)].reset();
    freeObjects_.push_back(id);
    --count_;
}

void Registry::AddGroup(StaticGroup& g) {
    g.id = TakeSlot(groups_, freeGroups_);
    groups_[static_cast<size_t>(g.id)] = &g;
}

void Registry::RemoveGroup(StaticGroup& g) {
    if (g.id < 0 || g.id >= static_cast<int>(groups_.size()) || groups_[static_cast<size_t>(g.id)] != &g) return;
    groups_[static_cast<size_t>(g.id)] = nullptr;
    freeGroups_.push_back(g.id);
    // An id of -1 makes a second removal do nothing.
    g.id = -1;
}

PhysObject* Registry::Resolve(const btCollisionObject* co, int child) const {
    if (!co) return nullptr;
    const int id = co->getUserIndex();
    if (co->getUserIndex2() == kOwnedByGroup) {
        if (id < 0 || id >= static_cast<int>(groups_.size())) return nullptr;
        const StaticGroup* g = groups_[static_cast<size_t>(id)];
        if (!g) return nullptr;
        if (child < 0) return g->standIn;
        return child < static_cast<int>(g->members.size()) ? g->members[static_cast<size_t>(child)] : nullptr;
    }
    if (co->getUserIndex2() != kOwnedByCollider || id < 0 || id >= static_cast<int>(objects_.size())) return nullptr;
    return objects_[static_cast<size_t>(id)].get();
}

}  // namespace eng::detail
