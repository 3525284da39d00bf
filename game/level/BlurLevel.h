#pragma once
// Which camera blurs `Vesk_GameManager::LockStates` switches: the main
// camera's, the arms camera's, or both. The numbers are the ones callers
// pass as the blur level.
#include "game/GameNamespace.h"

namespace game {

enum class BlurLevel { None = 0, Main = 1, Arms = 2, Both = 3 };

// 1, 2 and 3 are the blurs; any other number is none.
constexpr BlurLevel BlurLevelFromInt(int level) {
    return level >= 1 && level <= 3 ? static_cast<BlurLevel>(level) : BlurLevel::None;
}

}  // namespace game
