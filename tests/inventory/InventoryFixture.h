/*
 * Builds a small game world from JSON text and lets a test act on it as a player would. Build
 * comes first, because gm, inv and health stay null until it has run, and OpenPanel follows before
 * slots are tapped. Tap and Drag feed pointer events to the UiSystem and then step a frame, after
 * which Titles, Amounts, HeldIDs and CountText read the result back from the inventory. The
 * language manager, preferences, input and resource cache are shared by the whole process, so the
 * constructor and destructor set them up and clear them around each test.
 */
#pragma once
// A game manager with the real inventory screen (the HUD's inventory panel,
// slot and icon templates) and a small item table of its own, a player with
// health under a main camera, stepped at a fixed frame time. Pointer events
// go straight to the interface at 1280 x 720.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/LocalizationManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryDatabase.h"
#include "game/inventory/InventoryItemData.h"
#include "game/inventory/InventorySlot.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/HealthManager.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/prefs/TempDir.h"

namespace inventory_test {

using namespace eng;

// Item IDs of the default table.
enum : int {
    // These values must equal the "ID" fields in kDefaultTable. The enum is unscoped so that they
    // pass as plain ints.
    kKey = 0,       // an ordinary, non-stackable item
    kBanana = 1,    // heals 20, stackable, usable
    kBullets = 2,   // stackable rounds
    kPistol = 3,    // a gun
    kRag = 4,       // stackable ingredient, pairs with oil
    kOil = 5,       // stackable ingredient, pairs with the rag
    kTorch = 6,     // the product of rag and oil
    kPage = 7,      // non-stackable ingredient, pairs with glue
    kGlue = 8,      // non-stackable ingredient kept by the combination
    kBook = 9,      // the product of page and glue
    kBackpack = 10,
};

// Build pastes this text in as the value of "ItemDatabase", so it has to be a complete JSON array.
// Ingredients name each other: rag 4 has CombineWithID 5, oil 5 has CombineWithID 4, and both give
// CombinedID 6. An ingredient edited on one side only would no longer match its partner.
inline const char* kDefaultTable = R"([
  {"ID": 0, "Title": "Key", "itemIdentifier": "Normal"},
  {"ID": 1, "Title": "Banana", "itemIdentifier": "Heal", "Stackable": true, "isUsable": true,
   "properties": {"healAmount": 20, "ItemSound": "gen:pickup"}},
  {"ID": 2, "Title": "Bullets", "itemIdentifier": "Bullets", "Stackable": true},
  {"ID": 3, "Title": "Pistol", "itemIdentifier": "Weapon", "isUsable": true},
  {"ID": 4, "Title": "Rag", "Stackable": true, "Combinable": true, "GetItemCombine": true,
   "properties": {"CombineWithID": 5, "CombinedID": 6, "CombineSound": "gen:switch_on"}},
  {"ID": 5, "Title": "Oil", "Stackable": true, "Combinable": true, "GetItemCombine": true,
   "properties": {"CombineWithID": 4, "CombinedID": 6, "CombineSound": "gen:switch_on"}},
  {"ID": 6, "Title": "Torch"},
  {"ID": 7, "Title": "Page", "Combinable": true, "GetItemCombine": true,
   "properties": {"CombineWithID": 8, "CombinedID": 9}},
  {"ID": 8, "Title": "Glue", "Combinable": true, "GetItemCombine": true, "CombineNoRemove": true,
   "properties": {"CombineWithID": 7, "CombinedID": 9}},
  {"ID": 9, "Title": "Book"},
  {"ID": 10, "Title": "Backpack"}
])";

// GoogleTest makes a new fixture object for each test, so no world carries over. Build is separate
// from the constructor because it takes the test's slot count and table, and because ASSERT macros
// can't be used in a constructor.
class InventoryTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    InventoryTest() : ui(world.System<UiSystem>()) {
        Log::SetEcho(false);
        game::LocalizationManager::ResetInstance();
        Prefs::Open(data / "prefs.sqlite");
        ui.readInput = false;
        // Both sizes must agree, so that interface positions and input positions are measured on
        // the same screen.
        ui.SetScreenSize({1280, 720});
        Input::SetScreenSize({1280, 720});
    }
    ~InventoryTest() override {
        // The loop walks a copy of the roots, since destroying an object can change the world's
        // own list. The objects go before the shared services below, which their teardown may
        // still use.
        for (Transform* root : std::vector<Transform*>(world.roots())) world.DestroyImmediate(&root->object());
        game::LocalizationManager::ResetInstance();
        Input::Reset();
        Resources::ClearCache();
        // Closed here, in the destructor's body, because the members are destroyed afterwards,
        // among them the directory that holds the file.
        Prefs::Close();
    }

    // Builds the game manager with `slots` slots (at most `maxSlots`) and an
    // item table, then runs the first frame.
    void Build(int slots = 4, const std::string& table = kDefaultTable, int maxSlots = 16) {
        const std::string json = R"({"objects": [
          {"name": "Player", "components": [{"type": "HealthManager", "Health": 50, "maximumHealth": 100}],
           "children": [{"name": "Main Camera", "tag": "MainCamera"}]},
          {"name": "GAMEMANAGER", "components": [
            {"type": "Vesk_GameManager", "inventoryScript": "GAMEMANAGER", "reallyPause": false,
             "TabButtonPanel": "GAMEMANAGER/Canvas/InventoryPanel", "HintText": "GAMEMANAGER/Canvas/Hint",
             "NotificationPanel": "GAMEMANAGER/Canvas/Notices", "NotificationPrefab": "NotificationEntry"},
            {"type": "Inventory",
             "SlotsPanel": "GAMEMANAGER/Canvas/InventoryPanel/Slots",
             "UseButton": "GAMEMANAGER/Canvas/InventoryPanel/Details/UseButton",
             "CombineButton": "GAMEMANAGER/Canvas/InventoryPanel/Details/CombineButton",
             "ItemLabel": "GAMEMANAGER/Canvas/InventoryPanel/Details/ItemLabel",
             "ItemDescription": "GAMEMANAGER/Canvas/InventoryPanel/Details/ItemDescription",
             "inventorySlotFilled": "icon:slot_filled", "inventorySlot": "HUD/InventorySlot",
             "inventoryItem": "HUD/InventoryIcon", "slotAmout": )" +
                                 std::to_string(slots) + R"(, "maxSlots": )" + std::to_string(maxSlots) + R"(,
             "normalColor": "#404040", "selectedColor": "#D0A040", "combineColor": "#202020"},
            {"type": "InventoryDatabase", "ItemDatabase": )" +
                                 table + R"(}],
           "children": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "stretch": true}],
             "children": [{"template": "HUD/InventoryPanel"},
                          {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                          {"name": "Notices", "components": [{"type": "RectTransform"}]}]}]}]})";
        // A malformed table throws here, which GoogleTest reports as a failure of the test.
        const auto doc = nlohmann::json::parse(json);
        LoadResult built = SceneLoader::BuildScene(world, doc, "inventory-test.json");
        // A failed ASSERT returns from Build only. The calling test runs on with null pointers
        // unless it checks for a fatal failure.
        ASSERT_TRUE(built.ok) << built.error;
        world.ActivateLoaded(built.roots);
        gm = world.Find("GAMEMANAGER")->GetComponent<game::Vesk_GameManager>();
        inv = world.Find("GAMEMANAGER")->GetComponent<game::Inventory>();
        health = world.Find("Player")->GetComponent<game::HealthManager>();
        ASSERT_TRUE(gm && inv && health);
        Frames(1);
    }

    void Frames(int n) {
        // Time advances by kFrame whatever the machine's speed: 60 frames are one second of game
        // time.
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    void OpenPanel() {
        // Switches the panel object itself, without a key press.
        gm->TabButtonPanel->SetActive(true);
        Frames(1);
    }
    void ClosePanel() {
        gm->TabButtonPanel->SetActive(false);
        Frames(1);
    }

    // What a player sees: the title of the stack in each slot ("" when empty).
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (int i = 0; i < static_cast<int>(inv->slots.size()); ++i) {
            game::InventoryItemData* s = inv->StackIn(i);
            out.push_back(s && s->item ? s->item->Title : "");
        }
        return out;
    }
    // Has one entry per slot, 0 for an empty one, so its indexes line up with those of Titles.
    std::vector<int> Amounts() const {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(inv->slots.size()); ++i) {
            game::InventoryItemData* s = inv->StackIn(i);
            out.push_back(s ? s->amount : 0);
        }
        return out;
    }
    // Follows the order of the items list, not the slots, and has no entry for an empty slot. With
    // slots showing Book, Page, Glue it can read 7, 8, 9.
    std::vector<int> HeldIDs() const {
        std::vector<int> out;
        for (auto& item : inv->items) out.push_back(item->ID);
        return out;
    }
    std::string CountText(int slot) const {
        game::InventoryItemData* s = inv->StackIn(slot);
        // The marker tells a missing stack or label from a label whose text is empty.
        return s && s->textAmount ? s->textAmount->text : "<no stack>";
    }

    Vec2 SlotCentre(int slot) const {
        auto* rect = inv->SlotAt(slot)->GetComponent<RectTransform>();
        return rect->ScreenRect().center();
    }
    Vec2 ButtonCentre(const Ref<SceneObject>& button) const {
        return button->GetComponent<RectTransform>()->ScreenRect().center();
    }
    void Tap(Vec2 at) {
        // Press and release fall at one point with no frame between them; the frame afterwards
        // lets the click take effect.
        ui.PointerDown(at);
        ui.PointerUp(at);
        Frames(1);
    }
    void TapSlot(int slot) { Tap(SlotCentre(slot)); }
    void Drag(Vec2 from, Vec2 to) {
        ui.PointerDown(from);
        // Six even moves, the last exactly on the target: from x 100 to x 400 they land on 150,
        // 200 and so on up to 400.
        for (int i = 1; i <= 6; ++i) ui.PointerMove(from + (to - from) * (static_cast<float>(i) / 6.0f));
        ui.PointerUp(to);
        Frames(1);
    }
    void UseLanguage(const std::string& lang) { game::LocalizationManager::GetInstance().setLang(lang); }

    testing_support::TempDir data;
    // Must stay above ui: members are initialised in declaration order, and ui is a reference
    // obtained from this world.
    World world;
    UiSystem& ui;
    LogCapture log;
    game::Vesk_GameManager* gm = nullptr;
    game::Inventory* inv = nullptr;
    game::HealthManager* health = nullptr;
};

}  // namespace inventory_test
