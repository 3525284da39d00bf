#pragma once
// Shows the slider on its object: each frame the value is rounded to two
// decimal places, written into ValueText and put back into the slider.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class SliderValue : public Component {
public:
    Ref<Text> ValueText;
    float value = 0.0f;  // the slider's last value

    void Update() override;
};

}  // namespace game
