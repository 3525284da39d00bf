/*
 * Checks a pickup's data once at start and carries out its removal from the world when it is used.
 * Start sets inert_ on bad data, and UseObject then does nothing. UseObject and DisableObject
 * share Hide, which leaves the object itself in place and only takes away its looks, its collider
 * and its children.
 */
#include "game/interaction/ItemID.h"

#include "game/inventory/Inventory.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void ItemID::Start() {
    const std::string where = "ItemID on '" + object().Path() + "'";
    std::string why;
    // An empty reason means the data is good. The checks overwrite each other, so with two bad
    // amounts only the BackpackExpand one is logged.
    if (Amount < 0) why = "a negative Amount (" + std::to_string(Amount) + ")";
    if (ItemType == Type::BackpackExpand && BackpackExpand < 0)
        why = "a negative BackpackExpand (" + std::to_string(BackpackExpand) + ")";
    const bool entersInventory = ItemType == Type::InventoryItem || ItemType == Type::WeaponItem;
    if (why.empty() && entersInventory) {
        SceneObject* gmObject = world().Find("GAMEMANAGER");
        auto* gm = gmObject ? gmObject->GetComponent<Vesk_GameManager>() : nullptr;
        // Without a game manager or its inventory the ID cannot be checked, and the pickup stays
        // usable.
        if (gm && gm->inventoryScript && !gm->inventoryScript->GetItem(InventoryID))
            why = "InventoryID " + std::to_string(InventoryID) + " names no item of the item table";
    }
    if (!why.empty()) {
        Log::Error(where + " has " + why + "; it cannot be taken");
        inert_ = true;
    }
}

void ItemID::Hide() {
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
    // Walks a copy of the child list, so the loop does not depend on the live list staying
    // unchanged while children are switched off.
    for (Transform* child : std::vector<Transform*>(transform().children())) child->object().SetActive(false);
}

void ItemID::UseObject() {
    if (inert_) return;
    // Played at a point in the world rather than from a source on this object, which may be
    // destroyed or hidden on the next lines.
    if (PickupSound) AudioSource::PlayClipAtPoint(PickupSound, transform().position(), 1.0f);
    if (DestroyOnPickup) world().Destroy(&object());
    if (DisableOnPickup) Hide();
}

void ItemID::DisableObject(bool Disable) {
    // The flag reads as the state to restore: false hides, while true changes nothing and does not
    // bring a hidden pickup back.
    if (!Disable) Hide();
}

REGISTER_COMPONENT(ItemID, t) {
    t.Field("ItemType", &ItemID::ItemType);
    t.Field("weaponType", &ItemID::weaponType);
    t.Field("messageType", &ItemID::messageType);
    t.Field("message", &ItemID::message);
    t.Field("PickupSound", &ItemID::PickupSound);
    t.Field("Amount", &ItemID::Amount);
    t.Field("WeaponID", &ItemID::WeaponID);
    t.Field("InventoryID", &ItemID::InventoryID);
    t.Field("BackpackExpand", &ItemID::BackpackExpand);
    t.Field("DestroyOnPickup", &ItemID::DestroyOnPickup);
    t.Field("DisableOnPickup", &ItemID::DisableOnPickup);
    t.Operation("UseObject", &ItemID::UseObject);
    t.Operation("DisableObject", &ItemID::DisableObject);
}

}  // namespace game
