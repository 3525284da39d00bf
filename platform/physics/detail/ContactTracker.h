#pragma once
// Turns the simulation's contact manifolds into enter, stay and exit events
// by comparing each step's touching pairs with the last step's.
#include "platform/physics/detail/PhysicsScene.h"

#include <map>
#include <utility>
#include <vector>

class btCollisionDispatcher;

namespace eng::detail {

class ContactTracker {
public:
    // After a step: appends what began, went on (triggers) and ended.
    void Update(btCollisionDispatcher& dispatcher, std::vector<ContactEvent>& events);
    // The object leaves the simulation: its pairs end now, with exits if asked.
    void End(const PhysObject* o, std::vector<ContactEvent>* exits);

private:
    struct Info {
        bool trigger = false;
        Vec3 point{0}, normal{0, 1, 0}, relativeVelocity{0};
    };
    using Key = std::pair<PhysObject*, PhysObject*>;
    static Key MakeKey(PhysObject* a, PhysObject* b) { return a < b ? Key{a, b} : Key{b, a}; }
    static ContactEvent Event(ContactKind kind, const Key& key, const Info& info);

    std::map<Key, Info> touching_;
};

}  // namespace eng::detail
