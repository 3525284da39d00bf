#pragma once
// A button: a click (press and release over it) fires onClick while it is
// interactable. Level data binds onClick's actions; code adds listeners
// with onClick.AddListener.
#include "platform/core/EventHook.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
public:
    EventHook onClick;

    // A click from code: does nothing while not interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
