#pragma once
// Shrinks an element a little while it is held down, as a pressed look.
// Switching the component off switches the effect off.
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace eng {

class PressEffect : public Component, public PointerDownHandler, public PointerUpHandler, public PointerExitHandler {
public:
    float pressedScale = 0.92f;

    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Release();
    bool pressed_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace eng
