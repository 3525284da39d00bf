/*
 * Registers one text reference as a field and adds no behaviour.
 */
#include "game/flow/Coins.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {

REGISTER_COMPONENT(Coins, t) { t.Field("TotalCoins", &Coins::TotalCoins); }

}  // namespace game
