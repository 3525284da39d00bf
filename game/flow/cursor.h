#pragma once
// The menu's coin balance and the coin gifts a rewarded video pays for:
// +500 or +1000 coins. The balance lives in "Coins"; nothing spends it. It
// also frees the pointer, which a level may have left locked.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class cursor : public Component {
public:
    Ref<Text> TotalCoins;
    Ref<SceneObject> CoinsGift;  // the gift panel

    static constexpr int kSmallGift = 500;
    static constexpr int kLargeGift = 1000;

    void Start() override;
    void OpenCoinsGift();
    void ClickCoinsGift();
    void ClickCoinsGift2();
    void CloseCoinsGift();
    void AddCoins();

private:
    // A rewarded video whose reward adds `amount`. The coins are written even
    // when the menu is gone by the time the reward comes.
    void GrantAfterVideo(int amount);
    void ShowBalance();
};

}  // namespace game
