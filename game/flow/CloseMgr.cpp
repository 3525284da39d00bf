/*
 * Activates its own scene object on request and registers that call by name.
 */
#include "game/flow/CloseMgr.h"

#include "platform/core/TypeRegistry.h"

namespace game {

void CloseMgr::ShotCloseBT() { object().SetActive(true); }

REGISTER_COMPONENT(CloseMgr, t) { t.Operation("ShotCloseBT", &CloseMgr::ShotCloseBT); }

}  // namespace game
