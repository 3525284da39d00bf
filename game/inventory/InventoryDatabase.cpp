/*
 * Turns the designer's entries into shared Item records and finds them by ID. Awake runs Build,
 * which checks each entry, makes its record in any case and marks a damaged one in `refused_`;
 * both lookups then pass over marked records. `ItemDatabase`, `Items` and `refused_` are read with
 * the same index, so they must keep the same length and order. Build has to see the IDs as
 * written, before the first Update replaces them with places.
 */
#include "game/inventory/InventoryDatabase.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

// The strings follow the member names exactly, including the lower-case start of healAmount and
// weaponID. These fields sit one level down, under "properties" of the entry.
void InventoryDatabase::ItemMapper::Properties::Describe(RecordBuilder<Properties>& b) {
    b.Field("ItemSound", &Properties::ItemSound);
    b.Field("CombineSound", &Properties::CombineSound);
    b.Field("MaxItemCount", &Properties::MaxItemCount);
    b.Field("CombineWithID", &Properties::CombineWithID);
    b.Field("CombinedID", &Properties::CombinedID);
    b.Field("ItemSwitcherID", &Properties::ItemSwitcherID);
    b.Field("healAmount", &Properties::healAmount);
    b.Field("weaponID", &Properties::weaponID);
}

void InventoryDatabase::ItemMapper::Describe(RecordBuilder<ItemMapper>& b) {
    b.Field("Title", &ItemMapper::Title);
    b.Field("ID", &ItemMapper::ID);
    b.Field("Description", &ItemMapper::Description);
    b.Field("itemIdentifier", &ItemMapper::itemIdentifier);
    b.Field("ItemSprite", &ItemMapper::ItemSprite);
    b.Field("Stackable", &ItemMapper::Stackable);
    b.Field("isUsable", &ItemMapper::isUsable);
    b.Field("Combinable", &ItemMapper::Combinable);
    b.Field("GetItemCombine", &ItemMapper::GetItemCombine);
    b.Field("CombineNoRemove", &ItemMapper::CombineNoRemove);
    b.Field("UseItemSwitcher", &ItemMapper::UseItemSwitcher);
    b.Field("properties", &ItemMapper::properties);
}

namespace {
// Gives the valid range for an error text, "0..4" for five entries. It is called only while
// looping over entries, so the count is at least 1.
std::string Place(int count) { return "0.." + std::to_string(count - 1); }
}  // namespace

void InventoryDatabase::Awake() { Build(); }

void InventoryDatabase::Build() {
    Items.clear();
    const int count = static_cast<int>(ItemDatabase.size());
    refused_.assign(ItemDatabase.size(), false);

    // Which place first claims each written ID: an entry repeating another's
    // ID is the damaged one unless the ID is its own place.
    std::map<int, int> claimed;
    // emplace does not replace an existing key, so the lowest place with a given ID stays its
    // claimant.
    for (int i = 0; i < count; ++i) claimed.emplace(ItemDatabase[i].ID, i);

    for (int i = 0; i < count; ++i) {
        const ItemMapper& e = ItemDatabase[i];
        const auto& p = e.properties;
        std::string why;
        // Collects every reason into one text, so an entry with several defects still gives a
        // single error.
        auto add = [&why](const std::string& reason) { why += (why.empty() ? "" : "; ") + reason; };
        auto inTable = [count](int id) { return id >= 0 && id < count; };

        if (!inTable(e.ID)) {
            add("its ID " + std::to_string(e.ID) + " is outside " + Place(count));
        } else if (e.ID != i) {
            // Written IDs 0, 2, 2 refuse entry 1, because entry 2 stands in its own place. With 2,
            // 2, 0 no entry 2 claims that ID, so entry 0 keeps it as first claimant and entry 1 is
            // refused. Two entries with merely swapped IDs both pass, as the record takes its
            // place as ID anyway.
            const bool ownerIsRight = ItemDatabase[e.ID].ID == e.ID;
            const int first = claimed[e.ID];
            if (ownerIsRight || first != i)
                add("its ID " + std::to_string(e.ID) + " is already entry " +
                    std::to_string(ownerIsRight ? e.ID : first) + "'s");
        }
        // Checked only for combinable entries, while CombinedID below is checked for each entry,
        // so it must name a real place even when unused; its default of 0 does.
        if (e.Combinable && !inTable(p.CombineWithID))
            add("CombineWithID " + std::to_string(p.CombineWithID) + " names no entry");
        if (!inTable(p.CombinedID)) add("CombinedID " + std::to_string(p.CombinedID) + " names no entry");
        // -1 is the default and is accepted; only lower values are refused.
        if (p.ItemSwitcherID < -1) add("ItemSwitcherID " + std::to_string(p.ItemSwitcherID) + " names no held item");
        if (p.MaxItemCount < 0) add("MaxItemCount " + std::to_string(p.MaxItemCount) + " is negative");
        if (p.healAmount < 0) add("healAmount " + std::to_string(p.healAmount) + " is negative");
        if (p.weaponID < 0) add("weaponID " + std::to_string(p.weaponID) + " is negative");

        // Made for damaged entries too: leaving one out would shift every later record away from
        // its ID.
        Items.push_back(std::make_shared<Item>(i, e.Title, e.Description, e.ItemSprite, e.Stackable, e.isUsable,
                                               e.Combinable, e.GetItemCombine, e.CombineNoRemove, e.UseItemSwitcher,
                                               e.itemIdentifier, p.ItemSound, p.CombineSound, p.MaxItemCount,
                                               p.CombineWithID, p.CombinedID, p.ItemSwitcherID, p.healAmount,
                                               p.weaponID));
        if (!why.empty()) Refuse(i, why);
    }
}

void InventoryDatabase::Refuse(int id, const std::string& why) {
    // An entry already refused is not reported again, so the first reason given is the one in the
    // console.
    if (id < 0 || id >= static_cast<int>(refused_.size()) || refused_[id]) return;
    refused_[id] = true;
    Log::Error("Item table on '" + object().name + "': entry " + std::to_string(id) + " \"" +
               ItemDatabase[id].Title + "\": " + why + "; the item stays out of play");
}

void InventoryDatabase::Update() {
    for (size_t i = 0; i < ItemDatabase.size(); ++i) ItemDatabase[i].ID = static_cast<int>(i);
}

// Also false for an ID outside the table, so false alone does not prove that the item exists.
bool InventoryDatabase::IsRefused(int id) const {
    return id >= 0 && id < static_cast<int>(refused_.size()) && refused_[id];
}

// Relies on `refused_` having one flag per record. Records handed out before a later Refuse stay
// with their holders; only new lookups miss them.
std::shared_ptr<Item> InventoryDatabase::GetItemByID(int id) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i]->ID == id && !refused_[i]) return Items[i];
    return nullptr;
}

std::shared_ptr<Item> InventoryDatabase::ItemAt(int id) const {
    if (id < 0 || id >= static_cast<int>(Items.size()) || refused_[id]) return nullptr;
    return Items[id];
}

// Only the written entries are registered; the records and the refusal flags are derived from them
// in Awake.
REGISTER_COMPONENT(InventoryDatabase, t) {
    t.Field("ItemDatabase", &InventoryDatabase::ItemDatabase);
}

}  // namespace game
