#pragma once
// A pickup: what the interaction ray puts into the inventory when the player
// uses it (keys, notes, batteries, ammunition, guns, lights, backpacks), and
// the world side of being taken: a sound, and leaving the world.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace game {

class ItemID : public Component {
public:
    enum class Type { NoInventoryItem = 0, InventoryItem = 1, WeaponItem = 2, BackpackExpand = 3 };
    enum class WeaponType { Weapon = 0, Ammo = 1 };
    enum class MessageType { None = 0, Hint = 1, Message = 2, ItemName = 3 };

    Type ItemType = Type::InventoryItem;
    WeaponType weaponType = WeaponType::Weapon;
    MessageType messageType = MessageType::None;
    std::string message;
    std::shared_ptr<AudioClip> PickupSound;
    int Amount = 1;
    int WeaponID = 0;     // the held item to take in hand
    int InventoryID = 0;  // the item record
    int BackpackExpand = 0;
    bool DestroyOnPickup = false;
    bool DisableOnPickup = false;

    void Start() override;
    // The world side of being taken (the ray has done the inventory side).
    void UseObject();
    // Hides the object as DisableOnPickup does when `Disable` is false; a
    // restoring loader's call, nothing in the game makes it.
    void DisableObject(bool Disable);

    // Damaged level data (a record the item table has not got, a negative
    // amount) leaves the pickup where it is, untakeable.
    bool inert() const { return inert_; }

private:
    void Hide();
    bool inert_ = false;
};

ENUM_NAMES(ItemID::Type, {"NoInventoryItem", ItemID::Type::NoInventoryItem},
           {"InventoryItem", ItemID::Type::InventoryItem}, {"WeaponItem", ItemID::Type::WeaponItem},
           {"BackpackExpand", ItemID::Type::BackpackExpand})
ENUM_NAMES(ItemID::WeaponType, {"Weapon", ItemID::WeaponType::Weapon}, {"Ammo", ItemID::WeaponType::Ammo})
ENUM_NAMES(ItemID::MessageType, {"None", ItemID::MessageType::None}, {"Hint", ItemID::MessageType::Hint},
           {"Message", ItemID::MessageType::Message}, {"ItemName", ItemID::MessageType::ItemName})

}  // namespace game
