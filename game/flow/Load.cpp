/*
 * Exposes one operation, under the name "Loading", that loads the menu scene through the scene
 * manager.
 */
#include "game/flow/Load.h"

#include "game/flow/SceneNames.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void Load::Loading() { Scenes().LoadScene(SceneNames::kMenu); }

REGISTER_COMPONENT(Load, t) { t.Operation("Loading", &Load::Loading); }

}  // namespace game
