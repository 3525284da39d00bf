/*
 * Registers this type on top of ZombieAI's registration, adding nothing.
 */
#include "game/enemies/ZombieAI1.h"

#include "platform/core/TypeRegistry.h"

namespace game {

REGISTER_COMPONENT(ZombieAI1, t) { t.Base<ZombieAI>(); }

}  // namespace game
