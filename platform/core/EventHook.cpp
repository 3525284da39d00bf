/*
 * Runs the actions bound in level data and the listeners added by code, and reads those actions
 * from JSON. Each action is resolved when it fires: the target first, then either the object
 * itself, all its components through SendMessage, or one component found by type. Reading checks
 * the shape of an action and its type name, while object references are filled in by deferred
 * steps, so they are not usable as soon as Read returns.
 */
#include "platform/core/EventHook.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RunEventAction(const EventAction& a) {
    SceneObject* target = a.target.get();
    if (!target) {
        if (a.target.IsMissing()) Log::Warning("An event's target no longer exists (" + a.operation + ")");
        return;
    }
    // "SetActive" is handled by the object for an empty component name and for both object names.
    // Any other operation goes to SendMessage when the name is empty; with an object name it falls
    // through to the type lookup below.
    if (a.component.empty() || a.component == "SceneObject" || a.component == "GameObject") {
        if (a.operation == "SetActive") {
            target->SetActive(a.argument.AsBool());
            return;
        }
        if (a.component.empty()) {
            target->SendMessage(a.operation, a.argument);
            return;
        }
    }
    const TypeInfo* type = TypeRegistry::Get().Find(a.component);
    if (!type) {
        Log::Error("An event names an unknown component type '" + a.component + "'");
        return;
    }
    for (auto& c : target->components()) {
        // The first living component of the type, or of one derived from it, takes the call. The
        // search ends there even if it lacks the operation, so a second match is not tried.
        if (!c->type() || !c->type()->IsA(*type) || !c->alive()) continue;
        if (!c->CallOperation(a.operation, a.argument))
            Log::Error("An event calls '" + a.operation + "', which " + a.component + " does not have");
        return;
    }
    Log::Warning("An event's target '" + target->name + "' has no " + a.component);
}

void EventHook::Fire() const {
    // Copies, so that an action may change the hook it belongs to.
    auto actionsCopy = actions;
    auto listenersCopy = listeners_;
    // Bound actions run before listeners, each in list order. A listener removed by one of them
    // still runs in this round, since the copy was made beforehand.
    for (auto& a : actionsCopy) RunEventAction(a);
    for (auto& l : listenersCopy) l.fn();
}

int EventHook::AddListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id does not hit a newer
    // listener.
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void EventHook::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.id == id; }),
                     listeners_.end());
}

bool FieldCodec<EventHook>::Read(const Json& j, EventHook& out, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail(std::string("expected a list of actions, found ") + JsonTypeName(j));
    ctx.KeepReplaced(out.actions);
    // The list gets its final size before any element is read, because deferred lookups keep
    // pointers to the references inside.
    out.actions.resize(j.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        const Json& a = j[i];
        EventAction& action = out.actions[i];
        if (!a.is_object()) return ctx.Fail("expected an action record");
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string& k = it.key();
            const Json& v = it.value();
            if (k == "target") {
                if (!FieldCodec<Ref<SceneObject>>::Read(v, action.target, ctx)) return false;
            } else if (k == "component") {
                if (!FieldCodec<std::string>::Read(v, action.component, ctx)) return false;
            } else if (k == "operation") {
                if (!FieldCodec<std::string>::Read(v, action.operation, ctx)) return false;
            } else if (k == "argument") {
                if (v.is_boolean()) action.argument = Arg(v.get<bool>());
                else if (v.is_number_integer()) action.argument = Arg(v.get<int>());
                else if (v.is_number_float()) action.argument = Arg(v.get<float>());
                else if (v.is_string()) action.argument = Arg(v.get<std::string>());
                else if (v.is_object() && v.contains("object")) {
                    action.argument = Arg(Ref<SceneObject>());
                    // An empty reference is stored first so that the argument has a slot to point
                    // at. The deferred lookup writes to that address later, so the action must
                    // stay where it is until then.
                    Ref<SceneObject>* slot = action.argument.ObjectRef();
                    if (!FieldCodec<Ref<SceneObject>>::Read(v["object"], *slot, ctx)) return false;
                } else if (!v.is_null()) {
                    return ctx.Fail("an argument is a number, a text, true/false or {\"object\": path}");
                }
            } else {
                return ctx.Fail("unknown key '" + k + "' in an action");
            }
        }
        // Checked after the whole record, since the keys can come in any order.
        if (action.operation.empty()) return ctx.Fail("an action needs an operation");
        // A wrong type name fails at load. The operation name is not looked up here, so a wrong
        // one shows only when the event fires.
        if (!action.component.empty() && action.component != "SceneObject" && action.component != "GameObject" &&
            !TypeRegistry::Get().Find(action.component))
            return ctx.Fail("unknown component type '" + action.component + "'");
    }
    ctx.field = field;
    return true;
}

void FieldCodec<EventHook>::Remap(EventHook& hook, const RemapTable& t) {
    for (auto& a : hook.actions) {
        FieldCodec<Ref<SceneObject>>::Remap(a.target, t);
        // An object passed as the argument is remapped like the target, so a copied hook refers to
        // the copies for both.
        if (auto* r = a.argument.ObjectRef()) FieldCodec<Ref<SceneObject>>::Remap(*r, t);
    }
}

}  // namespace eng
