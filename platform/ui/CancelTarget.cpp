/*
 * Registers a component with no data; its presence alone carries meaning.
 */
#include "platform/ui/CancelTarget.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

REGISTER_COMPONENT(CancelTarget, t) {}

}  // namespace eng
