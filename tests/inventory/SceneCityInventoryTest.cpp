// The inventory in "Scene City", played through input scripts: the screen
// opens with Tab, shows names in the player's language, and the use button
// eats a banana.
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryDatabase.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

TEST_F(LevelTest, TheInventoryOpensWithTabAndItsUseButtonEatsABanana) {
    StartLevel(R"(
wait 0.3
press tab
wait 0.3
tap GAMEMANAGER/Canvas/InventoryPanel/Slots/Slot0
wait 0.3
tap GAMEMANAGER/Canvas/InventoryPanel/Details/UseButton
wait 0.3
press tab
)");
    game::Inventory* inv = gm->inventoryScript.get();
    ASSERT_NE(inv, nullptr);
    Frames(1);
    inv->AddItemToSlot(4, 2);  // two bananas from the study's table
    Seconds(0.45f);
    ASSERT_TRUE(gm->TabButtonPanel->activeSelf());
    EXPECT_FALSE(pc->controllable);  // the open screen holds the player
    ASSERT_EQ(inv->slots.size(), 12u);
    const float before = hm->Health;
    const int bananas = inv->GetItemAmount(4);
    ASSERT_GE(bananas, 2);

    Seconds(0.3f);
    EXPECT_EQ(inv->selectedID, 0);
    EXPECT_EQ(inv->ItemLabel->text, game::Inventory::Localized("Banana"));
    EXPECT_TRUE(inv->UseButton->activeSelf());

    Seconds(0.3f);
    EXPECT_FLOAT_EQ(hm->Health, before + 15);
    EXPECT_EQ(inv->GetItemAmount(4), bananas - 1);

    Seconds(0.5f);
    EXPECT_FALSE(gm->TabButtonPanel->activeSelf());
    EXPECT_TRUE(pc->controllable);
    EXPECT_EQ(inv->selectedID, -1);  // closing the screen clears the selection
}

TEST_F(LevelTest, EveryItemOfTheLevelsTableHasANameADescriptionAndAnIcon) {
    StartLevel();
    Frames(1);
    game::Inventory* inv = gm->inventoryScript.get();
    ASSERT_TRUE(inv && inv->inventoryData);
    auto& texts = game::LocalizationManager::GetInstance();
    for (const char* lang : {"zh", "en"}) {
        texts.setLang(lang);
        for (const auto& item : inv->inventoryData->Items) {
            EXPECT_TRUE(texts.GetValue(item->Title)) << lang << ": " << item->Title;
            EXPECT_TRUE(texts.GetValue(item->Title + "_desc")) << lang << ": " << item->Title << "_desc";
            EXPECT_TRUE(item->ItemSprite) << item->Title << " has no icon";
        }
    }
    EXPECT_EQ(texts.GetValue("Banana").value_or(""), "Banana");
    texts.setLang("zh");
    EXPECT_EQ(texts.GetValue("Banana").value_or(""), "香蕉");
}

}  // namespace
}  // namespace level_test
