/*
 * Reaches a button's label through its first child; reading and writing both rely on Label, whose
 * null result covers a null button, a missing child and a child without Text.
 */
#include "game/config/ControlLabels.h"

#include "platform/core/Transform.h"

namespace game::ControlLabels {

Text* Label(SceneObject* button) {
    if (!button) return nullptr;
    Transform* first = button->transform().GetChild(0);
    return first ? first->object().GetComponent<Text>() : nullptr;
}

std::string LabelText(SceneObject* button) {
    Text* label = Label(button);
    return label ? label->text : std::string();
}

void SetLabelText(SceneObject* button, const std::string& text) {
    if (Text* label = Label(button)) label->text = text;
}

}  // namespace game::ControlLabels
