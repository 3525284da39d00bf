/*
 * Keeps a switch's state, its graphic and its observers in step. Clicks and both setters meet in
 * Set, which updates the graphic before it notifies the hook and then the listeners. Update syncs
 * the graphic again, so a direct write to isOn shows up too, but notifies nobody.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

void Toggle::Set(bool on, bool notify) {
    const bool changed = on != isOn;
    isOn = on;
    ShowGraphic();
    if (!changed || !notify) return;
    onValueChanged.Fire();
    // A listener may add or remove listeners while it runs, which would invalidate a loop over
    // listeners_ itself.
    const auto copy = listeners_;
    for (const Listener& l : copy) l.fn(isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

int Toggle::AddValueListener(std::function<void(bool)> fn) {
    listeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

void Toggle::RemoveValueListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Toggle::ShowGraphic() {
    if (graphic && graphic->enabled() != isOn) graphic->SetEnabled(isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::Update() {
    Selectable::Update();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

REGISTER_COMPONENT(Toggle, t) {
    t.Base<Selectable>();
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Operation("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace eng
