#pragma once
// The level's item table, on "GAMEMANAGER" next to the inventory: the
// entries a level designer writes (`ItemDatabase`) and the records made from
// them (`Items`), one per entry, whose ID is the entry's place in the table.
//
// A damaged entry (an ID out of range or repeated, a link to a place the
// table does not have, a negative amount) gets one console error naming it and
// stays out of play: its record keeps its place, so the IDs after it still
// line up, but no lookup finds it.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/inventory/Item.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/Sprite.h"

namespace game {

class InventoryDatabase : public Component {
public:
    struct ItemMapper {
        struct Properties {
            std::shared_ptr<AudioClip> ItemSound;
            std::shared_ptr<AudioClip> CombineSound;
            int MaxItemCount = 0;
            int CombineWithID = 0;
            int CombinedID = 0;
            int ItemSwitcherID = -1;
            int healAmount = 0;
            int weaponID = 0;
            static void Describe(RecordBuilder<Properties>& b);
        };

        std::string Title;
        int ID = 0;  // shown to the designer; rewritten with the entry's place every frame
        std::string Description;
        itemType itemIdentifier = itemType::Normal;
        std::shared_ptr<Sprite> ItemSprite;
        bool Stackable = false;
        bool isUsable = false;
        bool Combinable = false;
        bool GetItemCombine = false;
        bool CombineNoRemove = false;
        bool UseItemSwitcher = false;
        Properties properties;
        static void Describe(RecordBuilder<ItemMapper>& b);
    };

    std::vector<ItemMapper> ItemDatabase;     // design-time
    std::vector<std::shared_ptr<Item>> Items;  // made from the entries when the component is created

    // The records are made as soon as the component exists, so that anything
    // starting in the same frame (a start list, a test) finds them.
    void Awake() override;
    void Update() override;

    // The first usable record whose ID is `id`; null when none.
    std::shared_ptr<Item> GetItemByID(int id) const;
    // The record at place `id`; null outside the table or for a damaged entry.
    std::shared_ptr<Item> ItemAt(int id) const;
    // A record left out of play because its entry is damaged.
    bool IsRefused(int id) const;
    // Leaves a record out of play from now on, with one console error (a
    // check that needs more than the table, such as the held-item list).
    void Refuse(int id, const std::string& why);

private:
    void Build();
    std::vector<bool> refused_;
};

}  // namespace game
