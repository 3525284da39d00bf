// Which held item is out: switching puts the old one away first, a second
// request during a switch only changes the target, ids outside the list are
// ignored; the candle burns down and the lantern's key arms on its first press.
#include <cmath>

#include "tests/inventory/HeldItemsFixture.h"

namespace held_test {
namespace {

TEST_F(HeldItemsTest, IdsOutsideTheListAndAnEmptyHandAreIgnored) {
    Start();
    switcher->DeselectItems();  // nothing in hand
    for (int id : {-1, static_cast<int>(switcher->ItemList.size()), 99}) switcher->selectItem(id);
    switcher->SetItemSwitcher(-1);
    Frames(2);
    EXPECT_EQ(switcher->currentItem, -1);
    EXPECT_FALSE(switcher->CheckActiveItem());

    // A light item of the table without a held item (-1) is used in vain.
    inv->AddItemToSlot(kCandle, 1);
    inv->GetItem(kCandle)->ItemSwitcherID = -1;
    inv->selectedID = inv->GetSlotId(kCandle);
    inv->UseItem();
    Frames(2);
    EXPECT_FALSE(switcher->CheckActiveItem());
}

TEST_F(HeldItemsTest, ARequestDuringASwitchOnlyChangesItsTarget) {
    Start();
    FlashlightInHand();
    switcher->selectItem(kHeldCandle);
    switcher->selectItem(kHeldLantern);  // while the flashlight is still going down
    switcher->selectItem(kHeldLantern);
    ASSERT_TRUE(RunUntil([&] { return !switcher->switchItem; }, 2.0f));
    Frames(2);
    EXPECT_EQ(switcher->currentItem, kHeldLantern);
    EXPECT_TRUE(Out(kHeldLantern));
    EXPECT_FALSE(Out(kHeldCandle));
    EXPECT_FALSE(Out(kHeldFlashlight));
    EXPECT_FALSE(flashlight->on);
}

TEST_F(HeldItemsTest, TheLanternKeyArmsOnItsFirstPressAndASwitchPutsAwayTheLanternItDrew) {
    Start();
    inv->AddItemToSlot(kLantern, 1);
    Frames(1);
    Press(KeyCode::F);  // arms the key
    EXPECT_FALSE(Out(kHeldLantern));
    Press(KeyCode::F);
    EXPECT_TRUE(Out(kHeldLantern));
    Frames(3);  // out by its own key: the switcher holds no id for it
    EXPECT_EQ(switcher->currentItem, -1);

    switcher->selectItem(kHeldCandle);
    ASSERT_TRUE(RunUntil([&] { return Out(kHeldCandle); }, 2.0f));
    EXPECT_FALSE(Out(kHeldLantern));
    EXPECT_EQ(switcher->currentItem, kHeldCandle);
}

TEST_F(HeldItemsTest, TheCandleBurnsDownGoesOutBelowItsLeastHeightAndIsPutAwayASecondLater) {
    Start();
    candle->reductionRate = 0.1f;
    candle->minScale = 0.8f;
    const float start = candle->Candle->transform().localScale().y;
    switcher->selectItem(kHeldCandle);
    Seconds(1.0f);
    EXPECT_NEAR(candle->Candle->transform().localScale().y, start * std::exp(-0.1f), 0.01f);
    ASSERT_TRUE(RunUntil([&] { return !candle->CandleFlame->activeSelf(); }, 4.0f));
    EXPECT_FALSE(candle->CandleLight->activeSelf());
    Seconds(0.8f);
    EXPECT_TRUE(Out(kHeldCandle));
    ASSERT_TRUE(RunUntil([&] { return !Out(kHeldCandle); }, 1.5f));
}

TEST_F(HeldItemsTest, TheFlashlightKeyBlowsTheCandleOutAtItsClipsEvent) {
    Start();
    switcher->selectItem(kHeldCandle);
    Seconds(0.8f);
    Press(KeyCode::F);
    EXPECT_TRUE(candle->CandleFlame->activeSelf());  // the breath has not reached it yet
    ASSERT_TRUE(RunUntil([&] { return !candle->CandleFlame->activeSelf(); }, 1.0f));
    EXPECT_EQ(AudioLog::Count("gen:candle_blow"), 1);
    ASSERT_TRUE(RunUntil([&] { return !Out(kHeldCandle); }, 1.5f));
}

}  // namespace
}  // namespace held_test
