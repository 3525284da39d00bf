/*
 * Returns one key name by position; negative indexes are tested before the unsigned cast.
 */
#include "game/config/ConfigOwner.h"

namespace game {

std::string ConfigOwner::GetKey(int index) const {
    const auto& names = ConfigKeyNames();
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return {};
    return names[static_cast<size_t>(index)];
}

}  // namespace game
