#pragma once
// Marks a button as its panel's way back: the interface's Cancel (Escape,
// a controller's B) presses it while the selection is inside the button's
// parent, or when it is the topmost such button showing.
#include "platform/core/Component.h"

namespace eng {

class CancelTarget : public Component {};

}  // namespace eng
