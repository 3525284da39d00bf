#pragma once
// One row of an open drop-down list: a click chooses its option.
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace eng {

class Dropdown;
class Image;

class DropdownItem : public Component, public PointerClickHandler, public PointerEnterHandler, public PointerExitHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    Ref<Image> background;
    Color normalColor{1, 1, 1, 1};
    Color hoverColor{0.85f, 0.9f, 1.0f, 1};

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
};

}  // namespace eng
