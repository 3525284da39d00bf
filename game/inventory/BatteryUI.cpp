/*
 * Keeps a battery count that a reload key spends on the flashlight beside it. AddBattery only
 * raises the count; Update trims it to the limit on the next frame and works out canPickup, which
 * gates the next AddBattery. The two therefore rely on each other: a pickup is judged by the count
 * as the last Update left it.
 */
#include "game/inventory/BatteryUI.h"

#include <algorithm>

#include "game/inventory/FlashlightScript.h"
#include "game/level/ScriptManager.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"

namespace game {

void BatteryUI::Start() {
    // gameManager comes from the script manager; without either, pickups still count but no
    // message is shown.
    if (scriptManager && !gameManager) gameManager = scriptManager->GameManager;
    if (!Flashlight) Flashlight = GetComponent<FlashlightScript>();
}

void BatteryUI::Update() {
    // A reload needs the model out and a charge below 90, so a battery is not spent on a nearly
    // full flashlight.
    if (Flashlight && Flashlight->FlashlightGO && Flashlight->FlashlightGO->activeSelf() &&
        Input::GetKeyDown(BatteryReloadKey) && Batteries >= 1 && Batteries <= 5 && Flashlight->batteryPercentage < 90.0f) {
        Flashlight->batteryPercentage = 100.0f;
        --Batteries;
        if (ReloadBatteriesSound) AudioSource::PlayClipAtPoint(ReloadBatteriesSound, transform().position(), kVolume);
    }
    // std::clamp needs its low bound no higher than its high one, hence the inner max for a
    // negative MaxBatteries. With the defaults, 4 batteries plus AddBattery(3) stand at 7 until
    // this line makes them 5.
    Batteries = std::clamp(Batteries, 0, std::max(MaxBatteries, 0));
    if (Batteries <= MinBatteries) {
        Batteries = MinBatteries;
        canPickup = true;
    } else if (Batteries <= 4) {
        canPickup = true;
    } else if (Batteries == 5) {
        canPickup = false;
    } else {
        Batteries = MaxBatteries;
        canPickup = false;
    }
}

void BatteryUI::AddBattery(int quantity) {
    // canPickup starts false, so a call before the first Update is refused with the warning.
    if (!canPickup) {
        if (gameManager) gameManager->WarningMessage(MaxBatteryText);
        return;
    }
    Batteries += quantity;
    if (gameManager) gameManager->AddPickupMessage(PickupText);
}

REGISTER_COMPONENT(BatteryUI, t) {
    t.Field("scriptManager", &BatteryUI::scriptManager);
    t.Field("Flashlight", &BatteryUI::Flashlight);
    t.Field("ReloadBatteriesSound", &BatteryUI::ReloadBatteriesSound);
    t.Field("BatteryReloadKey", &BatteryUI::BatteryReloadKey);
    t.Field("MinBatteries", &BatteryUI::MinBatteries);
    t.Field("MaxBatteries", &BatteryUI::MaxBatteries);
    t.Field("MaxBatteryText", &BatteryUI::MaxBatteryText);
    t.Field("PickupText", &BatteryUI::PickupText);
    t.Field("Batteries", &BatteryUI::Batteries);
    t.Operation("AddBattery", &BatteryUI::AddBattery);
}

}  // namespace game
