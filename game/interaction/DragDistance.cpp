/*
 * Pure data, which DragRigidbody reads when it picks the object up.
 */
#include "game/interaction/DragDistance.h"

#include "platform/core/TypeRegistry.h"

namespace game {

REGISTER_COMPONENT(DragDistance, t) { t.Field("dragDistance", &DragDistance::dragDistance); }

}  // namespace game
