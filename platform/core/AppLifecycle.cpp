/*
 * Keeps one background flag and a map of listeners for the whole process. EnterBackground and
 * EnterForeground set the flag first, so InBackground already agrees when Tell calls the
 * listeners. A Subscription owns one id and erases that entry when it ends or is assigned over.
 */
#include "platform/core/AppLifecycle.h"

#include <algorithm>
#include <map>
#include <vector>

namespace eng {
namespace {

struct LifecycleState {
    bool background = false;
    int nextId = 1;
    std::map<int, AppLifecycle::Listener> listeners;
};

LifecycleState& LifecycleStore() {
    // Never destroyed: subscriptions held by other statics may end after it would.
    static auto* state = new LifecycleState();
    return *state;
}

void Tell(bool background) {
    // Works from a copy of the ids, because a listener may change the map while the loop runs. One
    // added meanwhile is not told of this change.
    std::vector<int> ids;
    for (const auto& [id, listener] : LifecycleStore().listeners) ids.push_back(id);
    if (!background) std::reverse(ids.begin(), ids.end());
    for (int id : ids) {
        auto found = LifecycleStore().listeners.find(id);
        if (found == LifecycleStore().listeners.end()) continue;  // unsubscribed meanwhile
        // The copy keeps the callable alive if it ends its own subscription during the call.
        AppLifecycle::Listener listener = found->second;
        listener(background);
    }
}

}  // namespace

AppLifecycle::Subscription::~Subscription() {
    if (id_) LifecycleStore().listeners.erase(id_);
}

AppLifecycle::Subscription& AppLifecycle::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        if (id_) LifecycleStore().listeners.erase(id_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

AppLifecycle::Subscription AppLifecycle::Subscribe(Listener listener) {
    if (!listener) return Subscription();
    // Ids rise from 1, so map order is subscription order and 0 can mean no subscription.
    int id = LifecycleStore().nextId++;
    LifecycleStore().listeners.emplace(id, std::move(listener));
    return Subscription(id);
}

void AppLifecycle::EnterBackground() {
    if (LifecycleStore().background) return;
    LifecycleStore().background = true;
    Tell(true);
}

void AppLifecycle::EnterForeground() {
    if (!LifecycleStore().background) return;
    LifecycleStore().background = false;
    Tell(false);
}

bool AppLifecycle::InBackground() { return LifecycleStore().background; }

}  // namespace eng
