#pragma once
// One item the player can carry, as the level's item table describes it. The
// table makes one record per entry and every holder shares it: the held list,
// the stacks and the pickups all point at the table's record, never at a copy.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "game/inventory/itemType.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Sprite.h"

namespace game {

struct Item {
    int ID = 0;  // its place in the table; the only key items are looked up by
    std::string Title;
    std::string Description;  // not shown: the screen looks up Title + "_desc"
    std::shared_ptr<Sprite> ItemSprite;
    bool Stackable = false;
    bool IsUsable = false;
    bool Combinable = false;
    bool GetItemCombine = false;
    bool CombineNoRemove = false;
    bool UseItemSwitcher = false;
    itemType ItemIdentifier = itemType::Normal;
    std::shared_ptr<AudioClip> ItemSound;
    std::shared_ptr<AudioClip> CombineSound;
    int MaxItemCount = 0;  // carry limit on pickup; 0 = none
    int CombineWithID = 0;
    int CombinedID = 0;
    int ItemSwitcherID = -1;  // held item of the item switcher; -1 = none
    int HealAmount = 0;
    int WeaponID = 0;

    Item() = default;
    Item(int itemId, std::string title, std::string description, std::shared_ptr<Sprite> sprite, bool stackable,
         bool isUsable, bool combinable, bool getItemCombine, bool combineNoRemove, bool useItemSwitcher,
         itemType identifier, std::shared_ptr<AudioClip> itemSound, std::shared_ptr<AudioClip> combineSound,
         int maxItemCount, int combineWithId, int combinedId, int itemSwitcherId, int healAmount, int weaponId)
        : ID(itemId),
          Title(std::move(title)),
          Description(std::move(description)),
          ItemSprite(std::move(sprite)),
          Stackable(stackable),
          IsUsable(isUsable),
          Combinable(combinable),
          GetItemCombine(getItemCombine),
          CombineNoRemove(combineNoRemove),
          UseItemSwitcher(useItemSwitcher),
          ItemIdentifier(identifier),
          ItemSound(std::move(itemSound)),
          CombineSound(std::move(combineSound)),
          MaxItemCount(maxItemCount),
          CombineWithID(combineWithId),
          CombinedID(combinedId),
          ItemSwitcherID(itemSwitcherId),
          HealAmount(healAmount),
          WeaponID(weaponId) {}
};

}  // namespace game
