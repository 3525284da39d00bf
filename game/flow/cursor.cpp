/*
 * Sets up the pointer, the balance label and the host's state on the menu, and turns each gift
 * button into a request for a video. The gift methods differ in the amount and in whether a panel
 * is closed first; they meet in GrantAfterVideo, which hands the reward to Constant as a callback.
 */
#include "game/flow/cursor.h"

#include "game/flow/ProgressKeys.h"
#include "game/flow/Shown.h"
#include "game/host/Constant.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace game {
namespace {
constexpr int kMenuHostState = 1;
}

void cursor::Start() {
    Input::SetCursorVisible(true);
    Input::SetCursorLockState(CursorLockMode::None);
    ShowBalance();
    if (Constant::instance) Constant::instance->changeState(kMenuHostState);
}

void cursor::ShowBalance() {
    if (TotalCoins) TotalCoins->text = std::to_string(ProgressKeys::Coins());
}

void cursor::OpenCoinsGift() { SetShown(CoinsGift, true); }

void cursor::CloseCoinsGift() {
    SetShown(CoinsGift, false);
    if (Constant::instance) Constant::instance->changeState(kMenuHostState);
}

void cursor::ClickCoinsGift() {
    CloseCoinsGift();
    GrantAfterVideo(kSmallGift);
}

void cursor::ClickCoinsGift2() {
    CloseCoinsGift();
    GrantAfterVideo(kLargeGift);
}

void cursor::AddCoins() { GrantAfterVideo(kSmallGift); }

void cursor::GrantAfterVideo(int amount) {
    if (!Constant::instance) {
        Log::Warning("cursor: no host bridge for the coin video");
        return;
    }
    Ref<cursor> self(this);
    // The callback may run before openVideo returns, when the bridge is not commanding a host, or
    // much later. The Ref is checked because this object may be destroyed by then.
    Constant::instance->openVideo([self, amount] {
        ProgressKeys::AddCoins(amount);
        if (self) self->ShowBalance();
    });
}

REGISTER_COMPONENT(cursor, t) {
    t.Field("TotalCoins", &cursor::TotalCoins);
    t.Field("CoinsGift", &cursor::CoinsGift);
    t.Operation("OpenCoinsGift", &cursor::OpenCoinsGift);
    t.Operation("ClickCoinsGift", &cursor::ClickCoinsGift);
    t.Operation("ClickCoinsGift2", &cursor::ClickCoinsGift2);
    t.Operation("CloseCoinsGift", &cursor::CloseCoinsGift);
    t.Operation("AddCoins", &cursor::AddCoins);
}

}  // namespace game
