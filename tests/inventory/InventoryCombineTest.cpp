// Combining two items on the screen: where the product goes, when a full
// inventory refuses, and what is used up.
#include "platform/audio/AudioLog.h"
#include "tests/inventory/InventoryFixture.h"

namespace inventory_test {
namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

class CombineTest : public InventoryTest {
protected:
    // Fills the slots in order, opens the screen and combines the stack in
    // slot `selected` with the one in slot `partner` as a player would.
    void Combine(const std::vector<std::pair<int, int>>& stacks, int selected, int partner, int freeSlots = 0) {
        Build(static_cast<int>(stacks.size()) + freeSlots);
        for (auto [item, amount] : stacks) inv->AddItemToSlot(item, amount);
        OpenPanel();
        TapSlot(selected);
        ASSERT_TRUE(inv->CombineButton->activeSelf()) << "no combine offered";
        Tap(ButtonCentre(inv->CombineButton));
        ASSERT_TRUE(inv->SlotAt(partner)->isCombinable);
        AudioLog::Clear();
        TapSlot(partner);
    }
    std::string Hint() const { return gm->HintText ? gm->HintText->text : ""; }
};

TEST_F(CombineTest, TwoSingleIngredientsInAFullInventoryGiveTheProductInTheFirstFreedSlotANextFrame) {
    Combine({{kKey, 1}, {kRag, 1}, {kOil, 1}}, 1, 2);
    EXPECT_EQ(AudioLog::Count("gen:switch_on"), 1);
    for (auto& slot : inv->slots) EXPECT_FALSE(slot->isCombining);
    Frames(1);
    EXPECT_EQ(Titles(), (Strings{"Key", "Torch", ""}));
    EXPECT_EQ(HeldIDs(), (Ints{kKey, kTorch}));
}

// The product of two stacks that both last needs a slot of its own. With
// none free the combination is refused before anything is used.
TEST_F(CombineTest, TwoLastingStacksNeedAFreeSlotOrNothingIsUsed) {
    Combine({{kRag, 2}, {kOil, 3}, {kKey, 1}}, 0, 1);
    EXPECT_EQ(Hint(), "没有库存空间!");
    EXPECT_EQ(AudioLog::Count("gen:switch_on"), 0);
    for (auto& slot : inv->slots) EXPECT_FALSE(slot->isCombining);
    Frames(2);
    EXPECT_EQ(Amounts(), (Ints{2, 3, 1}));
    EXPECT_EQ(Titles(), (Strings{"Rag", "Oil", "Key"}));
}

TEST_F(CombineTest, TwoLastingStacksWithAFreeSlotGiveTheProductAtOnce) {
    Combine({{kRag, 2}, {kOil, 3}, {kKey, 1}}, 0, 1, 1);
    EXPECT_EQ(Titles(), (Strings{"Rag", "Oil", "Key", "Torch"}));
    EXPECT_EQ(AudioLog::Count("gen:switch_on"), 1);
    Frames(1);
    EXPECT_EQ(Amounts(), (Ints{1, 2, 1, 1}));
}

// A kept ingredient (glue) selected first: the design adds the product at
// once, which in a full inventory would lose it while the page is used.
// The product waits for the page's slot instead.
TEST_F(CombineTest, AKeptIngredientsProductTakesTheSlotOfTheUsedOneInAFullInventory) {
    Combine({{kGlue, 1}, {kPage, 1}, {kKey, 1}}, 0, 1);
    Frames(1);
    EXPECT_EQ(Titles(), (Strings{"Glue", "Book", "Key"}));
}

// With a second page carried, the design would wait for pages to be gone
// and never deliver. The product comes in the frame after the removal.
TEST_F(CombineTest, ASecondCopyOfTheUsedIngredientDoesNotHoldUpTheProduct) {
    Combine({{kPage, 1}, {kPage, 1}, {kGlue, 1}}, 0, 2);
    Frames(1);
    EXPECT_EQ(Titles(), (Strings{"Book", "Page", "Glue"}));
    Frames(3);
    EXPECT_EQ(HeldIDs(), (Ints{kPage, kGlue, kBook}));
}

}  // namespace
}  // namespace inventory_test
