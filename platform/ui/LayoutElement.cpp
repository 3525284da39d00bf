/*
 * Registers the flag so that level data can set it.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

REGISTER_COMPONENT(LayoutElement, t) { t.Field("ignoreLayout", &LayoutElement::ignoreLayout); }

}  // namespace eng
