// The inventory as data: stacks, the held list, removals and the end-of-frame
// rule, guns and bullets, backpacks, healing.
#include "tests/inventory/InventoryFixture.h"

namespace inventory_test {
namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

TEST_F(InventoryTest, StackableItemsShareOneStackWhileEachCopyOfAnOtherItemTakesASlot) {
    Build(4);
    inv->AddItemToSlot(kBanana, 2);
    inv->AddItemToSlot(kKey, 1);
    inv->AddItemToSlot(kBanana, 3);
    inv->AddItemToSlot(kKey, 1);
    EXPECT_EQ(Titles(), (Strings{"Banana", "Key", "Key", ""}));
    EXPECT_EQ(Amounts(), (Ints{5, 1, 1, 0}));
    EXPECT_EQ(HeldIDs(), (Ints{kBanana, kKey, kKey}));
    EXPECT_EQ(inv->GetItemAmount(kBanana), 5);
    EXPECT_EQ(inv->GetItemAmount(kPistol), -1);
    EXPECT_TRUE(inv->CheckItemIDInventory(kKey));

    inv->RemoveItem(kKey);  // the first copy in slot order
    Frames(1);
    EXPECT_EQ(Titles(), (Strings{"Banana", "", "Key", ""}));
    EXPECT_EQ(HeldIDs(), (Ints{kBanana, kKey}));

    // A free slot in the middle is the first one a new item takes.
    inv->AddItemToSlot(kPistol, 7);
    EXPECT_EQ(Titles(), (Strings{"Banana", "Pistol", "Key", ""}));
}

TEST_F(InventoryTest, AFullInventoryRefusesEvenMoreOfAStackItAlreadyHolds) {
    Build(2);
    inv->AddItemToSlot(kBanana, 1);
    inv->AddItemToSlot(kKey, 1);
    ASSERT_FALSE(inv->CheckInventorySpace());
    inv->AddItemToSlot(kBanana, 1);
    inv->AddItemToSlot(kPistol, 1);
    EXPECT_EQ(Amounts(), (Ints{1, 1}));
    EXPECT_EQ(HeldIDs(), (Ints{kBanana, kKey}));
}

TEST_F(InventoryTest, ARemovedStackLeavesTheHeldListAtOnceAndItsSlotAtTheEndOfTheFrame) {
    Build(2);
    inv->AddItemToSlot(kKey, 1);
    inv->AddItemToSlot(kBanana, 1);
    inv->RemoveItem(kKey);
    EXPECT_FALSE(inv->CheckItemIDInventory(kKey));
    // Within the frame the slot still counts as occupied for every lookup by slot.
    EXPECT_FALSE(inv->CheckInventorySpace());
    EXPECT_EQ(inv->GetSlotId(kKey), 0);
    EXPECT_EQ(inv->GetItemAmount(kKey), 1);
    inv->AddItemToSlot(kPistol, 1);
    EXPECT_FALSE(inv->CheckItemIDInventory(kPistol));

    Frames(1);
    EXPECT_TRUE(inv->CheckInventorySpace());
    EXPECT_EQ(inv->GetSlotId(kKey), -1);
    inv->AddItemToSlot(kPistol, 1);
    EXPECT_EQ(Titles(), (Strings{"Pistol", "Banana"}));
}

TEST_F(InventoryTest, AStackOfTwoUsedOnceShowsNoNumberAndUsedAgainIsGone) {
    Build(2);
    inv->AddItemToSlot(kBanana, 2);
    Frames(1);
    EXPECT_EQ(CountText(0), "2");
    inv->RemoveItem(kBanana);
    EXPECT_EQ(inv->GetItemAmount(kBanana), 1);
    EXPECT_EQ(CountText(0), "");
    inv->RemoveItem(kBanana);
    EXPECT_FALSE(inv->CheckItemIDInventory(kBanana));
    inv->RemoveItem(kBanana);  // not held: nothing
    Frames(1);
    EXPECT_EQ(Titles(), (Strings{"", ""}));
}

// Two copies of one item removed in one frame: the second removal takes the
// second stack, not the first one again (which would leave the second stack
// behind with no entry in the held list).
TEST_F(InventoryTest, TwoRemovalsInOneFrameTakeTwoCopies) {
    Build(3);
    inv->AddItemToSlot(kKey, 1);
    inv->AddItemToSlot(kKey, 1);
    inv->AddItemToSlot(kBanana, 1);
    inv->RemoveItem(kKey);
    inv->RemoveItem(kKey);
    EXPECT_EQ(HeldIDs(), (Ints{kBanana}));
    Frames(1);
    EXPECT_EQ(Titles(), (Strings{"", "", "Banana"}));
}

TEST_F(InventoryTest, AGunStackStaysAtZeroRoundsWhileABulletsStackEmptiedIsRemoved) {
    Build(3);
    inv->AddItemToSlot(kPistol, 3);
    inv->AddItemToSlot(kBullets, 5);
    inv->RemoveItemAmount(kPistol, 3);
    inv->RemoveItemAmount(kBullets, 8);
    Frames(1);
    EXPECT_EQ(Titles(), (Strings{"Pistol", "", ""}));
    EXPECT_EQ(inv->GetItemAmount(kPistol), 0);
    EXPECT_EQ(CountText(0), "0");
    EXPECT_EQ(HeldIDs(), (Ints{kPistol}));

    inv->SetItemAmount(kBullets, 9);  // not held: nothing changes
    EXPECT_EQ(inv->GetItemAmount(kBullets), -1);
    inv->SetItemAmount(kPistol, 12);
    EXPECT_EQ(inv->GetItemAmount(kPistol), 12);
}

TEST_F(InventoryTest, TheCountShowsNumbersForGunsBulletsAndStacksAboveOne) {
    struct Case {
        int item;
        int amount;
        const char* shown;
    } cases[] = {
        {kBanana, 3, "3"}, {kBanana, 1, ""}, {kBullets, 1, "1"}, {kPistol, 1, "1"}, {kPistol, 0, "0"},
    };
    Build(static_cast<int>(std::size(cases)));
    for (const Case& c : cases) inv->AddSlotItem(static_cast<int>(&c - cases), c.item, c.amount);
    Frames(1);
    for (const Case& c : cases) {
        const int slot = static_cast<int>(&c - cases);
        EXPECT_EQ(CountText(slot), c.shown) << inv->StackIn(slot)->item->Title << " x" << c.amount;
    }
    // An ordinary stack below one keeps what its text last said.
    inv->StackIn(0)->amount = 0;
    Frames(1);
    EXPECT_EQ(CountText(0), "3");
}

TEST_F(InventoryTest, BackpacksAddSlotsUpToTheLimitAndThenWarn) {
    Build(12, kDefaultTable, 16);
    inv->ExpandSlots(4);
    EXPECT_EQ(inv->slotAmout, 16);
    ASSERT_EQ(inv->slots.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inv->SlotAt(i)->id, i);
    inv->ExpandSlots(1);
    EXPECT_EQ(inv->slots.size(), 16u);
    EXPECT_EQ(inv->slotAmout, 16);
    ASSERT_EQ(gm->Notifications.size(), 1u);
    EXPECT_EQ(gm->Notifications[0]->GetComponentInChildren<Text>()->text, "CANNOT CARRY MORE BACKPACKS");
}

TEST_F(InventoryTest, AHealItemHealsAndGoesButStaysWhenItCannotHeal) {
    Build(2);
    inv->AddItemToSlot(kBanana, 3);
    OpenPanel();
    inv->selectedID = 0;

    inv->UseItem();  // 50 of 100
    Frames(1);
    EXPECT_FLOAT_EQ(health->Health, 70);
    EXPECT_EQ(inv->GetItemAmount(kBanana), 2);

    health->Health = 100;
    Frames(1);  // the health manager notices its maximum
    inv->UseItem();
    Frames(1);
    EXPECT_EQ(inv->GetItemAmount(kBanana), 2);

    // With no health left nothing heals, so nothing is used up.
    health->Health = 0;
    Frames(1);
    inv->UseItem();
    Frames(1);
    EXPECT_FLOAT_EQ(health->Health, 0);
    EXPECT_EQ(inv->GetItemAmount(kBanana), 2);
}

TEST_F(InventoryTest, SetWeaponIDWritesTheSharedRecord) {
    Build(3);
    inv->AddItemToSlot(kKey, 1);
    inv->AddItemToSlot(kKey, 1);
    inv->SetWeaponID(kKey, 4);
    EXPECT_EQ(inv->StackIn(0)->item->WeaponID, 4);
    EXPECT_EQ(inv->StackIn(1)->item.get(), inv->StackIn(0)->item.get());
    inv->SetWeaponID(99, 1);  // no record: nothing
}

}  // namespace
}  // namespace inventory_test
