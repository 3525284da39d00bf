/*
 * Recolours a menu button's text on request, finding the label anew on each call and doing nothing
 * while the colour is held.
 */
#include "game/config/MenuEvents.h"

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {

Text* MenuEvents::Label() const {
    if (auto* text = GetComponent<Text>()) return text;
    Transform* first = transform().GetChild(0);
    // Null when there is no child or the child has no text; ChangeTextColor then leaves everything
    // as it is.
    return first ? first->object().GetComponent<Text>() : nullptr;
}

void MenuEvents::ChangeTextColor(const std::string& color) {
    if (holdColor) return;
    Text* label = Label();
    if (!label) return;
    Color parsed;
    label->color = ParseHtmlColor(color, parsed) ? parsed : Color::Clear();
}

REGISTER_COMPONENT(MenuEvents, t) {
    t.Field("holdColor", &MenuEvents::holdColor);
    t.Operation("ChangeTextColor", &MenuEvents::ChangeTextColor);
}

}  // namespace game
