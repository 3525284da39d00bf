/*
 * Polls the Slider on the same object each frame and keeps value, the label and the slider in
 * step.
 */
#include "game/config/SliderValue.h"

#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Slider.h"

namespace game {

void SliderValue::Update() {
    auto* slider = GetComponent<Slider>();
    // NaN or infinity is skipped, leaving the last value and text.
    if (!slider || !std::isfinite(slider->value)) return;
    value = slider->value;
    const float rounded = std::round(value * 100.0f) / 100.0f;
    if (ValueText) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rounded));
        // "0.50" reads as 0.5: no trailing zeros, no trailing point.
        std::string shown(text);
        // "1.00" shrinks to "1"; stopping at the point keeps "10.00" from becoming "1".
        while (shown.find('.') != std::string::npos && (shown.back() == '0' || shown.back() == '.')) {
            const bool point = shown.back() == '.';
            shown.pop_back();
            if (point) break;
        }
        ValueText->text = shown;
    }
    // Writes back only on a difference, without waking the slider's listeners.
    if (rounded != slider->value) slider->SetValueWithoutNotify(rounded);
}

REGISTER_COMPONENT(SliderValue, t) {
    t.Field("ValueText", &SliderValue::ValueText);
    t.Field("value", &SliderValue::value);
}

}  // namespace game
