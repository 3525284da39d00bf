// Damaged item tables and start lists: one console error per damaged entry,
// that entry out of play, everything else working.
#include "game/inventory/StartInventory.h"
#include "tests/inventory/InventoryFixture.h"

namespace inventory_test {
namespace {

TEST_F(InventoryTest, EachDamagedTableEntryIsNamedOnceAndStaysOutOfPlay) {
    // Errors name an entry by its place in the table, counted from 0, not by the ID it claims:
    // place 1 claims 0, and place 2 claims 9 in a table of six. Places 3 and 4 claim the right ID
    // and fail on their properties alone, whose faults share one message.
    Build(6, R"([
      {"ID": 0, "Title": "Key"},
      {"ID": 0, "Title": "Twin"},
      {"ID": 9, "Title": "Far"},
      {"ID": 3, "Title": "Lonely", "Combinable": true, "properties": {"CombineWithID": 12, "CombinedID": -2}},
      {"ID": 4, "Title": "Broken", "properties": {"ItemSwitcherID": -3, "MaxItemCount": -1, "healAmount": -5}},
      {"ID": 5, "Title": "Fine", "Stackable": true}
    ])");
    struct Case {
        int id;
        const char* because;
    } damaged[] = {
        {1, "its ID 0 is already entry 0's"},
        {2, "its ID 9 is outside 0..5"},
        {3, "CombineWithID 12 names no entry; CombinedID -2 names no entry"},
        {4, "ItemSwitcherID -3 names no held item; MaxItemCount -1 is negative; healAmount -5 is negative"},
    };
    EXPECT_EQ(log.CountContaining("Item table"), static_cast<int>(std::size(damaged))) << log.Text();
    for (const Case& c : damaged) {
        EXPECT_EQ(log.CountContaining("entry " + std::to_string(c.id) + " \""), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.because)) << c.because;
        // No entry claims the IDs 1 and 2, while 3 and 4 are claimed by damaged entries; both
        // kinds must be refused alike.
        inv->AddItemToSlot(c.id, 1);
        EXPECT_FALSE(inv->CheckItemIDInventory(c.id));
        EXPECT_EQ(inv->GetItem(c.id), nullptr);
    }
    // The records after a damaged one keep their IDs.
    inv->AddItemToSlot(0, 1);
    inv->AddItemToSlot(5, 2);
    inv->AddItemToSlot(5, 1);
    EXPECT_EQ(inv->GetItemAmount(5), 3);
    EXPECT_EQ(inv->GetItem(5)->Title, "Fine");
    EXPECT_TRUE(inv->CheckItemIDInventory(0));
}

TEST_F(InventoryTest, AStartListGivesItsItemsAndNamesTheEntriesItCannotGive) {
    Build(4);
    auto* start = world.Find("GAMEMANAGER")->AddComponent<game::StartInventory>();
    // Only places 0 and 3 can be given. The two refused ones use up no slot, so the pistol lands
    // in slot 1, right after the bananas.
    start->items = {{kBanana, 2}, {42, 1}, {kKey, -1}, {kPistol, 1}};
    Frames(1);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Banana", "Pistol", "", ""}));
    EXPECT_EQ(Amounts(), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entry 1 names the item 42"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entry 2 has a negative amount (-1)"));
    // A second giving would stack two more bananas and make this 4.
    Frames(2);  // it gives once
    EXPECT_EQ(inv->GetItemAmount(kBanana), 2);
}

}  // namespace
}  // namespace inventory_test
