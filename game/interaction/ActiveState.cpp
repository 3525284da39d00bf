/*
 * Lets a binding query ItemGO's own active flag; an unset reference answers false, the same as an
 * inactive object.
 */
#include "game/interaction/ActiveState.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

bool ActiveState::activeState() { return ItemGO && ItemGO->activeSelf(); }

REGISTER_COMPONENT(ActiveState, t) {
    t.Field("ItemGO", &ActiveState::ItemGO);
    t.Operation("activeState", &ActiveState::activeState);
}

}  // namespace game
