#pragma once
// What the player carries: a row of slots on the inventory screen, each
// empty or holding one stack (an icon with an item record and a count).
// Pickups add to it, doors look for their keys in it, held lights and guns
// read and write their batteries and rounds in it, and the screen lets the
// player select, use, combine and move stacks.
//
// A removed stack leaves the held list at once but its icon leaves its slot
// only at the end of the frame: until then the slot still counts as
// occupied for everything that looks at slots.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/host/PanelTemplate.h"
#include "game/inventory/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Sprite.h"

namespace eng {
class Text;
}

namespace game {

class InventoryDatabase;
class InventoryItemData;
class InventorySlot;
class ItemSwitcher;
class Vesk_GameManager;

class Inventory : public Component, public PointerClickHandler {
public:
    Ref<InventoryDatabase> inventoryData;  // the table on the same object
    Ref<Vesk_GameManager> gameManager;     // the hub on the same object
    Ref<ItemSwitcher> switcher;            // from the hub's registry, once there is one
    Ref<SceneObject> SlotsPanel;           // design-time: parent of the slots
    Ref<SceneObject> UseButton;            // design-time
    Ref<SceneObject> CombineButton;        // design-time
    Ref<Text> ItemLabel;                   // design-time: the selected item's name
    Ref<Text> ItemDescription;             // design-time: its description
    std::shared_ptr<Sprite> inventorySlotFilled;  // design-time: an occupied slot's picture
    PanelTemplate inventorySlot;           // design-time: one slot
    PanelTemplate inventoryItem;           // design-time: one stack's icon
    int slotAmout = 0;                     // design-time start count, raised by backpacks
    int maxSlots = 16;
    int selectedID = -1;                   // slot of the selected stack
    int selectedSwitcherID = -1;           // the switcher's item in hand, copied every frame
    std::vector<std::shared_ptr<Item>> items;  // the held list: one entry per stack, oldest first
    std::vector<Ref<InventorySlot>> slots;     // the index is the slot's id
    Color normalColor = Color::White();
    Color selectedColor = Color::White();
    Color combineColor = Color::White();

    static constexpr const char* kNoSpaceHint = "没有库存空间!";
    static constexpr const char* kMaxBackpacksWarning = "Cannot carry more backpacks";

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- The model ---------------------------------------------------------------
    std::shared_ptr<Item> GetItem(int itemID) const;
    bool CheckInventorySpace() const;
    bool CheckItemInventory(const Item* item) const;
    bool CheckItemIDInventory(int ItemID) const;
    int GetSlotByItem(const Item* item) const;
    int GetSlotId(int itemID) const;
    int GetItemAmount(int itemID) const;
    void SetItemAmount(int itemID, int amount);
    void AddItemToSlot(int id, int amount);
    void AddSlotItem(int slotID, int id, int amount);
    void RemoveItem(int id);
    void RemoveItemAmount(int id, int amount);
    void ExpandSlots(int slotsAmount);
    void SetWeaponID(int id, int weaponID);
    void UseItem();
    void CombineWith(const std::shared_ptr<Item>& SecondItem, int id);
    Routine WaitForRemoveAddItem(std::shared_ptr<Item> item, int combinedID);
    void Deselect(int id);

    // --- The screen --------------------------------------------------------------
    void CombineItem();
    void DeselectSelected();
    // A tap on the panel outside the slots.
    void OnPointerClick(PointerEventData& e) override;

    // The stack (icon) in slot `slot`, a removed one included until it leaves
    // at the end of the frame; null for an empty slot or a bad index.
    InventoryItemData* StackIn(int slot) const;
    InventorySlot* SlotAt(int slot) const;
    bool PanelShown() const;
    // The localized text of a key, the key itself when no table has it.
    static std::string Localized(const std::string& key);
    // The localized description (its key is the title + "_desc"), else the record's own text.
    static std::string LocalizedDescription(const Item& item);

private:
    void CreateSlot(int index);
    InventoryItemData* PlaceStack(int slotIndex, const std::shared_ptr<Item>& record, int amount);
    // The first stack in slot order of this very record that has not been removed yet.
    int LiveSlotOf(const Item* item) const;
    void RemoveStack(int slot, const Item* record);
    void EraseHeldEntry(const Item* record);
    void EndCombineMode();
    void SetButtonShown(const Ref<SceneObject>& button, bool shown);
    void ResetButtonLabel(const Ref<SceneObject>& button);
    void PlayAtCamera(const std::shared_ptr<AudioClip>& clip);
    bool ProductFits(const Item& first, const Item& second, int a, int b) const;

    bool slotTemplateReported_ = false;
};

}  // namespace game
