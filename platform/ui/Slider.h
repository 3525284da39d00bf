#pragma once
// A slider between minValue and maxValue. Dragging or pressing on it sets the
// value from the pointer; the fill and the handle follow the value.
//
// Set the value with SetValue (which tells the listeners) or
// SetValueWithoutNotify; writing `value` directly only moves the look.
#include <functional>
#include <vector>

#include "platform/core/EventHook.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENUM_NAMES(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight},
           {"RightToLeft", SliderDirection::RightToLeft}, {"BottomToTop", SliderDirection::BottomToTop},
           {"TopToBottom", SliderDirection::TopToBottom})

class Slider : public Selectable, public DragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    EventHook onValueChanged;  // fired after every change of value

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    int AddValueListener(std::function<void(float)> fn);
    void RemoveValueListener(int id);

    void Awake() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    void UpdateVisuals();

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);

    struct Listener {
        int id;
        std::function<void(float)> fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace eng
