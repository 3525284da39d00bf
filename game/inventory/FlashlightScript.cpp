/*
 * Turns key presses, item switching and loading into a few flags that Update works through each
 * frame: inventory, key, model, drain, battery count, then icon and brightness. playAnim says
 * whether the model should be out, isPlayed whether the clip for that has been started, hide that
 * the model is to vanish when its clip ends, and on whether the light burns. With useAnimation the
 * light waits for Event_FlashlightOn; without it the key flips on directly. While an inventory is
 * found, Batteries is only a copy of its amount, so a change made here alone is lost on the next
 * frame.
 */
#include "game/inventory/FlashlightScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/config/InputManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/inventory/SaveHelper.h"
#include "game/level/ScriptManager.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"

namespace game {

void FlashlightScript::Start() {
    if (!scriptManager) scriptManager = object().GetComponentInParent<ScriptManager>();
    if (scriptManager) {
        if (!inputManager) inputManager = scriptManager->inputManager;
        if (!gameManager) gameManager = scriptManager->GameManager;
    }
    // The switcher holding the held items sits above them.
    if (!switcher) switcher = object().GetComponentInParent<ItemSwitcher>();
    if (gameManager && !BatterySpriteUI) BatterySpriteUI = gameManager->BatterySprites;
    // The icon stays hidden until Update sees PickedFlashlight.
    if (BatterySpriteUI) BatterySpriteUI->SetActive(false);
    if (!FlashlightGO) Log::Error("FlashlightScript on '" + object().Path() + "' has no model; its key does nothing");
}

ClipPlayer* FlashlightScript::Clips() const { return FlashlightGO ? FlashlightGO->GetComponent<ClipPlayer>() : nullptr; }

// An inactive model counts as not playing, so neither the key nor the pending hide can be held up
// by a clip that was cut short.
bool FlashlightScript::ClipPlaying() const {
    ClipPlayer* clips = Clips();
    return clips && FlashlightGO->activeInHierarchy() && clips->isPlaying();
}

void FlashlightScript::Play(const std::string& clip) {
    if (ClipPlayer* clips = Clips(); clips && !clip.empty()) clips->Play(clip);
}

void FlashlightScript::Click() {
    if (ClickSound) AudioSource::PlayClipAtPoint(ClickSound, transform().position(), kVolume);
}

void FlashlightScript::ReadInventory() {
    Inventory* inv = gameManager ? gameManager->inventoryScript.get() : nullptr;
    if (!inv) return;
    if (inv->CheckItemIDInventory(BatteryInvID)) {
        Batteries = inv->GetItemAmount(BatteryInvID);
        // With no battery in the inventory this is skipped, and MaxBatteries keeps the last limit
        // read.
        if (auto record = inv->GetItem(BatteryInvID)) MaxBatteries = record->MaxItemCount;
    } else {
        Batteries = 0;
    }
    // Set but not cleared here: once the flashlight has been seen in the inventory, its key and
    // icon stay available.
    if (inv->CheckItemIDInventory(FlashlightInvID)) PickedFlashlight = true;
}

void FlashlightScript::Update() {
    if (inputManager && inputManager->InputsCount() > 0) FlashlightKey = inputManager->GetKeyCode("Flashlight");
    canReload = batteryPercentage < 90.0f;
    ReadInventory();

    if (PickedFlashlight) {
        if (BatterySpriteUI && !BatterySpriteUI->activeSelf()) BatterySpriteUI->SetActive(true);
        // An empty charge or a running draw or hide clip makes the press do nothing; it is not
        // remembered for later.
        if (FlashlightGO && Input::GetKeyDown(FlashlightKey) && batteryPercentage > 0 && !ClipPlaying()) {
            // When another item is held, the press goes to the switcher and changes no flag here.
            // A light that is already on skips this, so it can be put out whatever item is
            // current.
            if (!on && switcher && switcher->currentItem != 0) {
                switcher->selectItem(0);
            } else if (useAnimation) {
                // Clearing isPlayed makes UpdateModel start the matching clip in this same frame.
                isPlayed = false;
                playAnim = !playAnim;
                // eventOn means the draw clip has lit the light. Putting it away switches the
                // light off now, before the hide clip has run.
                if (eventOn) {
                    on = false;
                    Click();
                    eventOn = false;
                }
            } else {
                on = !on;
                Click();
            }
        }
    }

    UpdateModel();

    if (Flashlight) {
        Flashlight->SetEnabled(on);
        // The default life of 300 seconds drains a third of a percent per second, so a full charge
        // falls to 90, the reload limit, after 30 seconds.
        if (on) batteryPercentage -= Time::deltaTime() * 100.0f / batteryLifeInSec;
    }
    UpdateBatteryCount();
    // The drain can overshoot below zero; the charge is brought back into range before UpdateIcon
    // picks a band from it.
    batteryPercentage = std::clamp(batteryPercentage, 0.0f, 100.0f);
    UpdateIcon();
}

void FlashlightScript::UpdateModel() {
    if (!FlashlightGO) return;
    if (!playAnim) {
        // Tested before the hide clip is started below, so the model is switched off on a later
        // frame than the one that starts the clip. With no hide clip it simply vanishes one frame
        // later.
        if (hide && !ClipPlaying()) {
            FlashlightGO->SetActive(false);
            hide = false;
        }
        if (!isPlayed) {
            Play(HideAnimation);
            hide = true;
            isPlayed = true;
        }
    } else if (!isPlayed) {
        // The model must be active before its clip is played.
        FlashlightGO->SetActive(true);
        Play(DrawAnimation);
        isPlayed = true;
    }
}

void FlashlightScript::UpdateBatteryCount() {
    // A carry limit of 0 means no limit: the count is never held down and a
    // battery pickup is always welcome.
    const bool bounded = MaxBatteries > 0;
    // With a limit of 5, an amount of 7 becomes 5 and pickups are refused; with a limit of 0 it
    // stays 7 and they are welcome.
    Batteries = std::max(Batteries, 0);
    if (bounded) Batteries = std::min(Batteries, MaxBatteries);
    if (Batteries < 1) {
        Batteries = 0;
        canPickup = true;
    } else if (bounded && Batteries >= MaxBatteries) {
        Batteries = MaxBatteries;
        canPickup = false;
    } else if (!bounded) {
        canPickup = true;
    }
}

float FlashlightScript::TargetIntensity() const {
    return static_cast<float>(BatterySpritesClass::Band(batteryPercentage)) / 100.0f;
}

void FlashlightScript::UpdateIcon() {
    const int band = BatterySpritesClass::Band(batteryPercentage);
    Image* icon = BatterySpriteUI ? BatterySpriteUI->GetComponent<Image>() : nullptr;
    if (icon) {
        // Bands between 0 and 100 leave the tint alone, so an icon turned red at empty stays red
        // until the charge is back in the top band.
        if (band == 100) icon->color = Color::White();
        if (band == 0) icon->color = Color(1, 0, 0, 1);
        icon->sprite = BatterySprites.ForBand(band);
    }
    if (!Flashlight) return;
    const float dt = Time::deltaTime();
    // The light closes a share of the gap each frame rather than jumping: from 1.0 towards 0.5
    // with a frame of 0.02 s it goes to 0.99. At band 0 it fades twice as fast. The cap of 1 keeps
    // a long frame from overshooting the target.
    const float step = std::min(1.0f, band == 0 ? 2.0f * dt : dt);
    Flashlight->intensity += (TargetIntensity() - Flashlight->intensity) * step;
}

// With animation this asks for the model to be out, where the key toggles; the clip itself starts
// in the next UpdateModel.
void FlashlightScript::Select() {
    if (useAnimation) {
        playAnim = true;
        isPlayed = false;
    } else {
        on = !on;
        Click();
    }
}

void FlashlightScript::Event_FlashlightOn() {
    eventOn = true;
    on = true;
    Click();
}

// Starts the hide clip itself and leaves isPlayed alone, so it has to set hide for UpdateModel to
// switch the model off afterwards. A model already away returns early, without a click.
void FlashlightScript::Deselect() {
    if (!FlashlightGO || !FlashlightGO->activeSelf()) return;
    Play(HideAnimation);
    Click();
    on = false;
    playAnim = false;
    hide = true;
}

void FlashlightScript::LoaderSetItemEnabled() {
    if (!FlashlightGO) return;
    FlashlightGO->SetActive(true);
    Play(IdleAnimation);
    if (useAnimation) {
        // The idle clip has no draw to follow, so the flags are set as if the draw had finished:
        // isPlayed keeps UpdateModel from starting the draw clip, and eventOn lets the next key
        // press put the light out.
        eventOn = on = playAnim = isPlayed = true;
    } else {
        on = !on;
    }
}

// Does not lower Batteries: the caller must take the battery from the inventory, from which the
// count is read again.
bool FlashlightScript::ReloadBattery() {
    if (!FlashlightGO || !FlashlightGO->activeSelf() || Batteries < 1 || batteryPercentage >= 90.0f) return false;
    batteryPercentage = 100.0f;
    if (ReloadBatteriesSound) AudioSource::PlayClipAtPoint(ReloadBatteriesSound, transform().position(), kVolume);
    return true;
}

void FlashlightScript::SendValues() {
    if (auto* helper = GetComponent<SaveHelper>()) helper->SetValues({std::to_string(batteryPercentage)});
}

// Reads the one value SendValues stores. Out-of-range numbers are pulled in, so "150" loads as
// 100; text with no leading number keeps the present charge.
void FlashlightScript::SetSavedValues(const std::vector<std::string>& values) {
    if (values.empty()) return;
    char* end = nullptr;
    const float v = std::strtof(values[0].c_str(), &end);
    if (end == values[0].c_str()) {
        Log::Error("FlashlightScript: the saved charge \"" + values[0] + "\" is not a number; kept " +
                   std::to_string(batteryPercentage));
        return;
    }
    batteryPercentage = std::clamp(v, 0.0f, 100.0f);
    Log::Info("Set Load Values: " + values[0]);
}

REGISTER_COMPONENT(FlashlightScript, t) {
    t.Field("scriptManager", &FlashlightScript::scriptManager);
    t.Field("BatterySprites", &FlashlightScript::BatterySprites);
    t.Field("BatteryInvID", &FlashlightScript::BatteryInvID);
    t.Field("FlashlightInvID", &FlashlightScript::FlashlightInvID);
    t.Field("ReloadBatteriesSound", &FlashlightScript::ReloadBatteriesSound);
    t.Field("useAnimation", &FlashlightScript::useAnimation);
    t.Field("FlashlightGO", &FlashlightScript::FlashlightGO);
    t.Field("DrawAnimation", &FlashlightScript::DrawAnimation);
    t.Field("HideAnimation", &FlashlightScript::HideAnimation);
    t.Field("IdleAnimation", &FlashlightScript::IdleAnimation);
    t.Field("DrawSpeed", &FlashlightScript::DrawSpeed);
    t.Field("HideSpeed", &FlashlightScript::HideSpeed);
    t.Field("Flashlight", &FlashlightScript::Flashlight);
    t.Field("ClickSound", &FlashlightScript::ClickSound);
    t.Field("batteryLifeInSec", &FlashlightScript::batteryLifeInSec);
    t.Field("batteryPercentage", &FlashlightScript::batteryPercentage);
    t.Operation("Select", &FlashlightScript::Select);
    t.Operation("Deselect", &FlashlightScript::Deselect);
    t.Operation("LoaderSetItemEnabled", &FlashlightScript::LoaderSetItemEnabled);
    t.Operation("ReloadBattery", &FlashlightScript::ReloadBattery);
    t.Operation("Event_FlashlightOn", &FlashlightScript::Event_FlashlightOn);
    t.Operation("SendValues", &FlashlightScript::SendValues);
}

}  // namespace game
