/*
 * Passes a click on the sheet to the owning drop-down's Hide, if it still exists.
 */
#include "platform/ui/DropdownBlocker.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Dropdown.h"

namespace eng {

void DropdownBlocker::OnPointerClick(PointerEventData&) {
    if (owner) owner->Hide();
}

REGISTER_COMPONENT(DropdownBlocker, t) {}

}  // namespace eng
