/*
 * Toggles a lantern model with one key, polled each frame while the item is in the inventory.
 * Update turns a key press into Select or Deselect; Select shows the model and plays its draw
 * clip, while Deselect starts a routine that hides the model once the hide clip has ended.
 * IsPressed and playAnim carry the key's state from frame to frame.
 */
#include "game/inventory/LanternItem.h"

#include "game/config/InputManager.h"
#include "game/inventory/Inventory.h"
#include "game/level/ScriptManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"

namespace game {

void LanternItem::Start() {
    if (!scriptManager) scriptManager = object().GetComponentInParent<ScriptManager>();
    if (scriptManager && !inputManager) inputManager = scriptManager->inputManager;
    if (!LanternGO) Log::Error("LanternItem on '" + object().Path() + "' has no model; its key does nothing");
}

ClipPlayer* LanternItem::Clips() const { return LanternGO ? LanternGO->GetComponent<ClipPlayer>() : nullptr; }

// A model that is not active in the scene counts as not playing, so a hidden lantern can be drawn
// again and the hide routine does not go on waiting for a model switched off elsewhere.
bool LanternItem::ClipPlaying() const {
    ClipPlayer* clips = Clips();
    return clips && LanternGO->activeInHierarchy() && clips->isPlaying();
}

void LanternItem::Update() {
    if (!inventory && scriptManager) inventory = scriptManager->inventory;
    if (inputManager && inputManager->InputsCount() > 0) {
        UseLantern = inputManager->GetKeyCode("Flashlight");
        OilReloadKey = inputManager->GetKeyCode("Reload");
    }
    if (!inventory || !inventory->CheckItemIDInventory(LanternInventoryID)) return;
    if (Input::GetKeyDown(UseLantern)) {
        if (IsPressed) {
            IsPressed = false;
            playAnim = true;
        } else {
            // playAnim is the arming flag. The first press finds it false and toggles nothing; the
            // next frame without a press clears IsPressed and sets playAnim, so the second press
            // toggles. A press during a clip is dropped, and the key is armed again in the same
            // way.
            IsPressed = true;
            if (playAnim && !ClipPlaying()) {
                if (isSelected)
                    Deselect();
                else
                    Select();
            }
            playAnim = false;
        }
    } else if (IsPressed) {
        IsPressed = false;
        playAnim = true;
    }
}

void LanternItem::Select() {
    if (!LanternGO) return;
    isSelected = true;
    LanternGO->SetActive(true);
    if (ClipPlayer* clips = Clips(); clips && !DrawAnimation.empty()) clips->Play(DrawAnimation);
}

void LanternItem::Deselect() {
    if (LanternGO && LanternGO->activeSelf()) StartRoutine(DeselectCoroutine());
}

Routine LanternItem::DeselectCoroutine() {
    if (ClipPlayer* clips = Clips(); clips && !HideAnimation.empty()) clips->Play(HideAnimation);
    IsPressed = true;
    // The model has to stay active until the clip ends, or the hide motion would be cut off.
    // isSelected changes only after that too.
    co_await Wait::Until([this] { return !ClipPlaying(); });
    isSelected = false;
    if (LanternGO) LanternGO->SetActive(false);
}

REGISTER_COMPONENT(LanternItem, t) {
    t.Field("scriptManager", &LanternItem::scriptManager);
    t.Field("oilTimeInSec", &LanternItem::oilTimeInSec);
    t.Field("oilPercentage", &LanternItem::oilPercentage);
    t.Field("itemSwitcherID", &LanternItem::itemSwitcherID);
    t.Field("LanternInventoryID", &LanternItem::LanternInventoryID);
    t.Field("LanternOilID", &LanternItem::LanternOilID);
    t.Field("LanternGO", &LanternItem::LanternGO);
    t.Field("DrawAnimation", &LanternItem::DrawAnimation);
    t.Field("HideAnimation", &LanternItem::HideAnimation);
    t.Field("DrawSpeed", &LanternItem::DrawSpeed);
    t.Field("HideSpeed", &LanternItem::HideSpeed);
    t.Operation("Select", &LanternItem::Select);
    t.Operation("Deselect", &LanternItem::Deselect);
}

}  // namespace game
