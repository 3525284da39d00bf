/*
 * Keeps a number within limits and shows it by moving the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the area's screen rectangle, then a value, and ends in Set,
 * which cleans it, updates the look and tells the listeners. Awake and Update also clean the value
 * and refresh the look, but notify nobody.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/UiSpace.h"

namespace eng {

// Limits given the wrong way round are swapped, so 10 and 0 work as 0 to 10.
float Slider::Clean(float v) const {
    float lo = std::isfinite(minValue) ? minValue : 0.0f;
    float hi = std::isfinite(maxValue) ? maxValue : 1.0f;
    if (hi < lo) std::swap(lo, hi);
    // NaN has to go before the clamp, which would let it through.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    // Compares after cleaning, so asking for 5 when the value already stands at a maximum of 1
    // counts as no change.
    const bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (!changed || !notify) return;
    onValueChanged.Fire();
    // The copy also means that a listener removed during this round is still called once more.
    const auto copy = listeners_;  // a listener may remove itself
    // Reads the member each time, so if a listener sets a new value, those after it receive the
    // new one.
    for (const Listener& l : copy) l.fn(value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // An empty range would divide by zero below.
    if (!(hi > lo)) return 0;
    return Mathf::Clamp01((Clean(value) - lo) / (hi - lo));
}

// Fraction 0 is the smaller limit even when the limits are swapped; a fraction that is not finite
// counts as 0.
void Slider::SetNormalizedValue(float t) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    SetValue(Mathf::LerpUnclamped(lo, hi, std::isfinite(t) ? Mathf::Clamp01(t) : 0.0f));
}

int Slider::AddValueListener(std::function<void(float)> fn) {
    listeners_.push_back({nextListener_, std::move(fn)});
    // Ids count up from 1, so the id of a removed listener is not handed out again.
    return nextListener_++;
}

void Slider::RemoveValueListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Slider::Awake() {
    Selectable::Awake();
    value = Clean(value);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    // Catches direct writes to value or to the limits since the last frame.
    value = Clean(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    if (fillRect) {
        Vec2 lo = fillRect->anchorMin, hi = fillRect->anchorMax;
        if (reversed) {
            // The fill grows from the far edge: at t 0.25 its anchors are 0.75 and 1. The other
            // axis keeps its anchors.
            lo[axis] = 1 - t;
            hi[axis] = 1;
        } else {
            lo[axis] = 0;
            hi[axis] = t;
        }
        fillRect->anchorMin = lo;
        fillRect->anchorMax = hi;
    }
    if (handleRect) {
        Vec2 lo = handleRect->anchorMin, hi = handleRect->anchorMax;
        // Both anchors meet at one point, so the handle keeps its own size along this axis.
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handleRect->anchorMin = lo;
        handleRect->anchorMax = hi;
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The handle moves inside its parent; without a handle the fill's parent, else the slider itself.
    const SceneObject* area = &object();
    if (handleRect && handleRect->transform().parent()) area = &handleRect->transform().parent()->object();
    else if (fillRect && fillRect->transform().parent()) area = &fillRect->transform().parent()->object();
    const auto space = UiSpace::Of(*area, UiScreenSize());
    if (!space) return;
    const UiRect r = space->ScreenRect();
    const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    const float extent = r.max[axis] - r.min[axis];
    if (!(extent > 0)) return;
    // With an area from 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed. Positions
    // past the ends are clamped by SetNormalizedValue.
    float t = (screen[axis] - r.min[axis]) / extent;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The press is recorded even when the slider is not interactable; only the value change is
    // held back.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

REGISTER_COMPONENT(Slider, t) {
    t.Base<Selectable>();
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Operation("SetValue", &Slider::SetValue);
}

}  // namespace eng
