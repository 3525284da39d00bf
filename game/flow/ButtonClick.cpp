/*
 * Hands a press, bound by operation name, straight to LocalizationManager and keeps no state.
 */
#include "game/flow/ButtonClick.h"

#include "game/flow/LocalizationManager.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void ButtonClick::onChangeLangClick() { LocalizationManager::SwitchLanguage(); }

REGISTER_COMPONENT(ButtonClick, t) { t.Operation("onChangeLangClick", &ButtonClick::onChangeLangClick); }

}  // namespace game
