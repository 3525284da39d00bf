/*
 * Passes a row's click to the owning drop-down with the row's index, and swaps the background
 * between two colours as the pointer enters and leaves.
 */
#include "platform/ui/DropdownItem.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Dropdown.h"

namespace eng {

void DropdownItem::OnPointerClick(PointerEventData&) {
    if (owner) owner->ChooseOption(index);
}
void DropdownItem::OnPointerEnter(PointerEventData&) {
    if (background) background->color = hoverColor;
}
void DropdownItem::OnPointerExit(PointerEventData&) {
    if (background) background->color = normalColor;
}

REGISTER_COMPONENT(DropdownItem, t) { t.Field("index", &DropdownItem::index); }

}  // namespace eng
