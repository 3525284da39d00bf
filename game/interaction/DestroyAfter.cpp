/*
 * Start hands the delay to the world once, and the whole object goes, not just this component.
 */
#include "game/interaction/DestroyAfter.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace game {

void DestroyAfter::Start() { world().Destroy(&object(), destroyAfter); }

REGISTER_COMPONENT(DestroyAfter, t) { t.Field("destroyAfter", &DestroyAfter::destroyAfter); }

}  // namespace game
