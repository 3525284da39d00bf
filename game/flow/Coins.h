#pragma once
// Holds the coin read-out of a panel. The balance itself is shown and
// granted by `cursor`.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class Coins : public Component {
public:
    Ref<Text> TotalCoins;
};

}  // namespace game
