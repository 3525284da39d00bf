#pragma once
// The invisible sheet behind an open drop-down list: a click anywhere on it
// closes the list without choosing.
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace eng {

class Dropdown;

class DropdownBlocker : public Component, public PointerClickHandler {
public:
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
