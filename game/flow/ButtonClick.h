#pragma once
// The language switch button: each press toggles between Chinese and English.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class ButtonClick : public Component {
public:
    void onChangeLangClick();
};

}  // namespace game
