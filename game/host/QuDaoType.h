#pragma once
// The build's distribution channel, a fixed setting of each build. It gates
// the advertisement operations and a few panels.
#include "game/GameNamespace.h"
#include "platform/core/FieldCodec.h"

namespace game {

enum class QuDaoType { TEST = 0, HUAWEI = 1, OPPO = 2, VIVO = 3, ZUL = 4, FENWARD = 5 };

ENUM_NAMES(QuDaoType, {"TEST", QuDaoType::TEST}, {"HUAWEI", QuDaoType::HUAWEI}, {"OPPO", QuDaoType::OPPO},
           {"VIVO", QuDaoType::VIVO}, {"ZUL", QuDaoType::ZUL}, {"FENWARD", QuDaoType::FENWARD})

}  // namespace game
