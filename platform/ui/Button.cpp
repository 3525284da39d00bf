/*
 * Turns a pointer click or a direct Press into one firing of onClick, provided the button is
 * interactable then.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Fire();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

REGISTER_COMPONENT(Button, t) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Operation("Press", &Button::Press);
}

}  // namespace eng
