// The inventory screen as a player works it: taps select and offer use and
// combine, drags move and swap stacks, combine mode ends as it should.
#include "platform/ui/Image.h"
#include "tests/inventory/InventoryFixture.h"

namespace inventory_test {
namespace {

using Strings = std::vector<std::string>;

Color TintOf(game::InventorySlot* slot) { return slot->GetComponent<Image>()->color; }

TEST_F(InventoryTest, TappingAStackSelectsItAndShowsItsNameAndTheActionsItOffers) {
    Build(5);
    inv->AddItemToSlot(kBanana, 2);
    inv->AddItemToSlot(kRag, 1);
    inv->AddItemToSlot(kKey, 1);
    OpenPanel();

    for (const auto& [lang, name] : {std::pair{"zh", "香蕉"}, std::pair{"en", "Banana"}}) {
        UseLanguage(lang);
        TapSlot(0);
        EXPECT_EQ(inv->selectedID, 0);
        EXPECT_EQ(inv->ItemLabel->text, name);
        EXPECT_EQ(inv->ItemDescription->text, game::LocalizationManager::GetInstance().Text("Banana_desc"));
        EXPECT_FALSE(inv->ItemDescription->text.empty());
        EXPECT_TRUE(inv->UseButton->activeSelf());
        EXPECT_FALSE(inv->CombineButton->activeSelf());
        EXPECT_EQ(TintOf(inv->SlotAt(0)), inv->selectedColor);
    }

    TapSlot(1);  // the rag: its oil is not carried, so nothing to combine with
    EXPECT_EQ(inv->selectedID, 1);
    EXPECT_TRUE(inv->StackIn(1)->selected);
    EXPECT_FALSE(inv->StackIn(0)->selected);
    EXPECT_EQ(TintOf(inv->SlotAt(0)), inv->normalColor);
    EXPECT_FALSE(inv->UseButton->activeSelf());
    EXPECT_FALSE(inv->CombineButton->activeSelf());

    inv->AddItemToSlot(kOil, 1);
    TapSlot(1);
    EXPECT_TRUE(inv->CombineButton->activeSelf());

    TapSlot(4);  // an empty slot: the selection stays
    EXPECT_EQ(inv->selectedID, 1);
    EXPECT_TRUE(inv->CombineButton->activeSelf());
}

TEST_F(InventoryTest, TheUseButtonHealsWithTheSelectedBanana) {
    Build(2);
    inv->AddItemToSlot(kBanana, 2);
    OpenPanel();
    TapSlot(0);
    Tap(ButtonCentre(inv->UseButton));
    EXPECT_FLOAT_EQ(health->Health, 70);
    EXPECT_EQ(inv->GetItemAmount(kBanana), 1);
    EXPECT_FALSE(inv->UseButton->activeSelf());
}

TEST_F(InventoryTest, DraggingMovesAndSwapsStacksAndTheSelectionFollowsItsStack) {
    Build(4);
    inv->AddItemToSlot(kBanana, 2);
    inv->AddItemToSlot(kKey, 1);
    inv->AddItemToSlot(kPistol, 1);
    OpenPanel();
    TapSlot(0);

    Drag(SlotCentre(0), SlotCentre(3));  // the selected stack to an empty slot
    EXPECT_EQ(Titles(), (Strings{"", "Key", "Pistol", "Banana"}));
    EXPECT_EQ(inv->selectedID, 3);
    EXPECT_EQ(TintOf(inv->SlotAt(3)), inv->selectedColor);

    Drag(SlotCentre(1), SlotCentre(2));  // onto an occupied slot: the two swap
    EXPECT_EQ(Titles(), (Strings{"", "Pistol", "Key", "Banana"}));
    EXPECT_EQ(inv->StackIn(1)->slotID, 1);
    EXPECT_EQ(inv->StackIn(2)->slotID, 2);

    // Another stack dropped on the selected one's slot: the selected banana
    // moves away and the selection goes with it, so "use" still means it.
    Drag(SlotCentre(2), SlotCentre(3));
    EXPECT_EQ(Titles(), (Strings{"", "Pistol", "Banana", "Key"}));
    EXPECT_EQ(inv->selectedID, 2);
    EXPECT_EQ(inv->ItemLabel->text, game::Inventory::Localized("Banana"));

    Drag(SlotCentre(1), SlotCentre(1) + Vec2(0, 400));  // dropped outside every slot: back home
    EXPECT_EQ(Titles(), (Strings{"", "Pistol", "Banana", "Key"}));
    // The held list keeps the order the stacks were made in.
    EXPECT_EQ(inv->items[0]->Title, "Banana");
}

TEST_F(InventoryTest, InCombineModeOnlyThePartnerCombinesAndLeavingTheScreenEndsIt) {
    Build(4);
    inv->AddItemToSlot(kRag, 2);
    inv->AddItemToSlot(kKey, 1);
    inv->AddItemToSlot(kOil, 2);
    OpenPanel();
    TapSlot(0);
    Tap(ButtonCentre(inv->CombineButton));
    EXPECT_TRUE(inv->SlotAt(1)->isCombining);
    EXPECT_TRUE(inv->SlotAt(2)->isCombinable);
    EXPECT_EQ(TintOf(inv->SlotAt(1)), inv->combineColor);
    EXPECT_TRUE(inv->StackIn(1)->isDisabled);

    TapSlot(1);  // not the partner
    Drag(SlotCentre(1), SlotCentre(3));  // icons do not move in combine mode
    EXPECT_EQ(Titles(), (Strings{"Rag", "Key", "Oil", ""}));
    EXPECT_TRUE(inv->SlotAt(0)->isCombining);

    ClosePanel();
    for (auto& slot : inv->slots) EXPECT_FALSE(slot->isCombining || slot->isCombinable);
    EXPECT_EQ(inv->selectedID, -1);  // the selected icon was switched off with the panel
    EXPECT_EQ(inv->ItemLabel->text, "");

    OpenPanel();
    TapSlot(0);
    Tap(ButtonCentre(inv->CombineButton));
    Tap(ButtonCentre(inv->CombineButton) + Vec2(0, 80));  // the panel around the slots
    for (auto& slot : inv->slots) EXPECT_FALSE(slot->isCombining);
    EXPECT_EQ(inv->selectedID, -1);
    TapSlot(2);
    EXPECT_EQ(inv->selectedID, 2);  // a tap selects again
}

}  // namespace
}  // namespace inventory_test
