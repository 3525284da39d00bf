/*
 * Overwrites the stored language at start on FENWARD; on other channels, or without a host bridge,
 * it stays untouched.
 */
#include "game/flow/MyLoading.h"

#include "game/flow/ProgressKeys.h"
#include "game/host/Constant.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void MyLoading::Start() {
    if (Constant::instance && Constant::instance->qudao == QuDaoType::FENWARD) ProgressKeys::SetLanguage("zh");
}

REGISTER_COMPONENT(MyLoading, t) {}

}  // namespace game
