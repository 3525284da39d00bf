/*
 * Checks each listed item against the inventory's item table and adds the valid ones in list
 * order, in a single pass.
 */
#include "game/inventory/StartInventory.h"

#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void StartInventory::Entry::Describe(RecordBuilder<Entry>& b) {
    b.Field("ID", &Entry::ID);
    b.Field("amount", &Entry::amount);
}

void StartInventory::Awake() {
    if (!inventory) inventory = GetComponent<Inventory>();
}

void StartInventory::Update() {
    // Switched off before anything else, so the items are given once and a missing inventory is
    // reported once, not in every frame.
    SetEnabled(false);
    if (!inventory) {
        Log::Error("StartInventory on '" + object().name + "' has no inventory to fill");
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Entry& e = items[i];
        const std::string entry = "StartInventory on '" + object().name + "': entry " + std::to_string(i);
        // A bad entry is logged and skipped, and the rest are still added. Without an item table
        // every entry fails here. The entry number in the message counts from 0.
        if (!(inventory->inventoryData && inventory->inventoryData->GetItemByID(e.ID))) {
            Log::Error(entry + " names the item " + std::to_string(e.ID) + ", which the item table has not got");
            continue;
        }
        if (e.amount < 0) {
            Log::Error(entry + " has a negative amount (" + std::to_string(e.amount) + ")");
            continue;
        }
        inventory->AddItemToSlot(e.ID, e.amount);
    }
}

REGISTER_COMPONENT(StartInventory, t) {
    t.Field("inventory", &StartInventory::inventory);
    t.Field("items", &StartInventory::items);
}

}  // namespace game
