#pragma once
// The controls list's buttons carry their key's name on the text of their
// first child. These read and write that label; a missing child or text
// reads as "" and ignores writes.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game::ControlLabels {

Text* Label(SceneObject* button);
std::string LabelText(SceneObject* button);
void SetLabelText(SceneObject* button, const std::string& text);

}  // namespace game::ControlLabels
