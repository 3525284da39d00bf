#include "game/inventory/BatteryPickup.h"

#include "game/interaction/ItemID.h"
#include "game/inventory/FlashlightScript.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/player/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void BatteryPickup::Start() {
    if (BatteryComponent) return;
    // The flashlight is always held item 0 of the player's switcher.
    Camera* cam = Camera::main();
    SceneObject* player = cam ? &cam->transform().root().object() : nullptr;
    auto* controller = player ? player->GetComponent<PlayerController>() : nullptr;
    SceneObject* holder = controller ? controller->playerWeapGO.get() : nullptr;
    auto* switcher = holder ? holder->GetComponentInChildren<ItemSwitcher>(true) : nullptr;
    SceneObject* first = switcher ? switcher->ItemAt(0) : nullptr;
    if (first) BatteryComponent = first->GetComponentInChildren<FlashlightScript>(true);
    if (!BatteryComponent) Log::Error("BatteryPickup on '" + object().Path() + "' finds no flashlight; it stays");
}

void BatteryPickup::UseObject() {
    // With an ItemID beside it, this message only arrives once the inventory
    // has taken the battery (a refusal stops the ray before it), so it goes
    // from the world whatever the flashlight last said: its canPickup keeps
    // false on the way down from the carry limit and would leave a battery
    // that was already counted lying there to be taken again.
    const bool accepted = GetComponent<ItemID>() != nullptr;
    if (!accepted && (!BatteryComponent || !BatteryComponent->canPickup)) return;
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, transform().position(), kVolume);
    if (auto* r = GetComponent<MeshRenderer>()) r->SetEnabled(false);
    if (auto* c = GetComponent<Collider>()) c->SetEnabled(false);
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->object().SetActive(false);
}

REGISTER_COMPONENT(BatteryPickup, t) {
    t.Field("BatteryComponent", &BatteryPickup::BatteryComponent);
    t.Field("BatteryQuantity", &BatteryPickup::BatteryQuantity);
    t.Field("pickupSound", &BatteryPickup::pickupSound);
    t.Operation("UseObject", &BatteryPickup::UseObject);
}

}  // namespace game
