/*
 * Exposes the URL and the empty openlink operation by name to level data and bindings.
 */
#include "game/host/FacebookManager.h"

#include "platform/core/TypeRegistry.h"

namespace game {

REGISTER_COMPONENT(FacebookManager, t) {
    t.Field("URL", &FacebookManager::URL);
    t.Operation("openlink", &FacebookManager::openlink);
}

}  // namespace game
