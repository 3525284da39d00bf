#pragma once
// Owns the world's collider records and finds the record behind a Bullet
// object: the object's user index is a slot here, so no pointer is cast
// back from Bullet. A static group's body resolves to the child's record.
#include "platform/physics/detail/PhysObject.h"

#include <memory>
#include <vector>

namespace eng::detail {

class Registry {
public:
    PhysObject& Add(std::unique_ptr<PhysObject> o);
    // Frees the record; its Bullet objects must have left the world.
    void Remove(PhysObject& o);
    void AddGroup(StaticGroup& g);
    void RemoveGroup(StaticGroup& g);

    // `child` is the compound child a query or contact reports (-1 when none);
    // without one a group answers with its stand-in, a member that speaks for
    // the whole group in filters (they share layer and kind). A hole left by
    // a member that went resolves to null.
    PhysObject* Resolve(const btCollisionObject* co, int child = -1) const;

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& o : objects_)
            if (o) f(*o);
    }
    int Count() const { return count_; }

private:
    std::vector<std::unique_ptr<PhysObject>> objects_;  // null where freed
    std::vector<int> freeObjects_;
    std::vector<StaticGroup*> groups_;
    std::vector<int> freeGroups_;
    int count_ = 0;
};

}  // namespace eng::detail
