#pragma once
// Turns the simulation's contact manifolds into enter, stay and exit events.
// The touching pairs persist from step to step: a step marks the pairs it
// sees, adds the new ones and ends those it no longer saw, so a level that
// lies still costs a look-up per manifold and allocates nothing.
#include "platform/physics/detail/PhysObject.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng::detail {

class Registry;

class ContactTracker {
public:
    // After a step: appends what ended, then what began and what went on (triggers).
    void Update(btCollisionDispatcher& dispatcher, const Registry& registry, std::vector<ContactEvent>& events);
    // The object leaves the simulation: its pairs end now, with exits if asked.
    void End(const PhysObject* o, std::vector<ContactEvent>* exits);
    template <class F>
    void ForEachPartner(const PhysObject* o, F&& f) const {
        for (const Pair& p : pairs_) {
            if (p.key.first == o) f(*p.key.second);
            else if (p.key.second == o) f(*p.key.first);
        }
    }

private:
    using Key = std::pair<PhysObject*, PhysObject*>;
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    struct Pair {
        Key key;
        bool trigger = false;
        Vec3 point{0}, normal{0, 1, 0}, relativeVelocity{0};
        unsigned seen = 0;  // the step that last saw it touching
    };
    static Key MakeKey(PhysObject* a, PhysObject* b) { return a < b ? Key{a, b} : Key{b, a}; }
    static ContactEvent Event(ContactKind kind, const Pair& p);
    void Erase(size_t index);

    std::vector<Pair> pairs_;
    std::unordered_map<Key, size_t, KeyHash> index_;
    std::vector<ContactEvent> began_;  // this step's enters and stays, kept for its buffer
    unsigned step_ = 0;
};

}  // namespace eng::detail
