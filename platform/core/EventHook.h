#pragma once
// A list of actions bound in level data (target object, component type,
// operation, optional argument), fired in order; code can add listeners too.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace eng {

class SceneObject;

struct EventAction {
    Ref<SceneObject> target;
    std::string component;  // type name; empty sends the operation to every component of the target
    std::string operation;
    Arg argument;
};

class EventHook {
public:
    std::vector<EventAction> actions;

    void Fire() const;
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return actions.empty() && listeners_.empty(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

// Runs one bound action: its target's component of the named type, or the
// object itself for "SetActive".
void RunEventAction(const EventAction& action);

template <>
struct FieldCodec<EventHook> {
    static bool Read(const Json& j, EventHook& out, LoadContext& ctx);
    static void Remap(EventHook& hook, const RemapTable& t);
};

}  // namespace eng
