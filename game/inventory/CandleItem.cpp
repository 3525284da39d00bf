/*
 * Runs a held candle from draw to put-away. Draw shows the model, lights it and starts the Scale
 * routine, which shrinks the body frame by frame until it is too short. Burning out, blowing out
 * and deselecting all end the same way: a clip may play, the routines stop, and IsPressed tells
 * Update to switch the model off once no clip is running. The body's height is the only state
 * saved, so a reloaded candle goes on from where it had burned to.
 */
#include "game/inventory/CandleItem.h"

#include <cstdlib>

#include "game/config/InputManager.h"
#include "game/inventory/SaveHelper.h"
#include "game/level/ScriptManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"
#include "platform/render/Camera.h"

namespace game {

void CandleItem::Start() {
    if (!scriptManager) scriptManager = object().GetComponentInParent<ScriptManager>();
    if (scriptManager && !inputManager) inputManager = scriptManager->inputManager;
    if (!CandleGO) Log::Error("CandleItem on '" + object().Path() + "' has no model; it cannot be held");
    // A candle marked as selected in the scene is drawn at once; this comes after the managers are
    // looked up.
    if (isSelected) Select();
}

ClipPlayer* CandleItem::Clips() const { return CandleGO ? CandleGO->GetComponent<ClipPlayer>() : nullptr; }

// A clip on an inactive model counts as not playing, so Update cannot wait forever on one that was
// hidden halfway.
bool CandleItem::ClipPlaying() const {
    ClipPlayer* clips = Clips();
    return clips && CandleGO->activeInHierarchy() && clips->isPlaying();
}

void CandleItem::Draw(const std::string& clip) {
    if (!CandleGO) return;
    isSelected = true;
    CandleGO->SetActive(true);
    if (ClipPlayer* clips = Clips(); clips && !clip.empty()) clips->Play(clip);
    if (CandleFlame) CandleFlame->SetActive(true);
    if (CandleLight) CandleLight->SetActive(true);
    if (candleReduction) {
        // Drawing a candle that is already burning must not leave two Scale routines running, or
        // it would shrink twice as fast.
        StopAllRoutines();
        StartRoutine(Scale());
    }
}

void CandleItem::Select() { Draw(DrawAnimation); }
void CandleItem::LoaderSetItemEnabled() { Draw(IdleAnimation); }

void CandleItem::Deselect() {
    if (!CandleGO || !CandleGO->activeSelf()) return;
    // Only the clip starts here. The model stays active so that the clip can be seen, and Update
    // hides it afterwards.
    if (ClipPlayer* clips = Clips(); clips && !HideAnimation.empty()) clips->Play(HideAnimation);
    StopAllRoutines();  // it stops burning while put away
    IsPressed = true;
}

void CandleItem::Update() {
    // Read every frame, so a rebound key works at once; with no inputs loaded the current key
    // stays.
    if (inputManager && inputManager->InputsCount() > 0) BlowOutKey = inputManager->GetKeyCode("Flashlight");
    // The flame is moved to the wick each frame because the wick's position can change as the body
    // shrinks.
    if (CandleFlame && FlamePosition) CandleFlame->transform().SetPosition(FlamePosition->transform().position());
    // IsPressed blocks a second press while the candle is being put away, and a running draw or
    // hide clip blocks the key too.
    if (Input::GetKeyDown(BlowOutKey) && !IsPressed && isSelected && CandleGO && CandleGO->activeSelf() &&
        !ClipPlaying()) {
        if (ClipPlayer* clips = Clips(); clips && !BlowOutAnimation.empty()) clips->Play(BlowOutAnimation);
        StopAllRoutines();
        IsPressed = true;
    }
    // With no blow-out clip to wait for, this hides the model in the same frame as the key press.
    if (IsPressed && !ClipPlaying()) {
        if (CandleGO) CandleGO->SetActive(false);
        IsPressed = false;
    }
}

void CandleItem::BlowOut_Event() {
    if (BlowOut) {
        Camera* cam = Camera::main();
        // Played at the main camera when there is one, so the volume does not depend on how far
        // the candle is from it.
        AudioSource::PlayClipAtPoint(BlowOut, cam ? cam->transform().position() : transform().position(), kBlowVolume);
    }
    FlameBurnOut();
}

void CandleItem::FlameBurnOut() {
    if (CandleFlame) CandleFlame->SetActive(false);
    if (CandleLight) CandleLight->SetActive(false);
}

// Each frame takes a share of the present height, so the shrinking slows as the candle gets
// shorter. At the default rate of 0.01 a height of 1.0 reaches the 0.2 limit after about 161
// seconds (ln 5 / 0.01). A candle drawn when already below the limit goes out at once and is put
// away a second later.
Routine CandleItem::Scale() {
    while (Candle) {
        Vec3 s = Candle->transform().localScale();
        if (s.y < minScale) {
            FlameBurnOut();
            co_await Wait::Seconds(1.0f);
            Deselect();
            co_return;
        }
        s.y -= s.y * Time::deltaTime() * reductionRate;
        Candle->transform().SetLocalScale(s);
        co_await Wait::NextFrame();
    }
}

void CandleItem::SendValues() {
    if (!Candle) return;
    if (auto* helper = GetComponent<SaveHelper>())
        helper->SetValues({std::to_string(Candle->transform().localScale().y)});
}

// Reads the single value that SendValues writes. Text that does not start with a number leaves end
// at the start of the string; the negated comparison turns away negative heights and also NaN, for
// which every ordering test is false. Width and depth are kept.
void CandleItem::SetSavedValues(const std::vector<std::string>& values) {
    if (values.empty() || !Candle) return;
    char* end = nullptr;
    const float h = std::strtof(values[0].c_str(), &end);
    if (end == values[0].c_str() || !(h >= 0.0f)) {
        Log::Error("CandleItem: the saved height \"" + values[0] + "\" is not a number; kept");
        return;
    }
    Vec3 s = Candle->transform().localScale();
    s.y = h;
    Candle->transform().SetLocalScale(s);
}

REGISTER_COMPONENT(CandleItem, t) {
    t.Field("scriptManager", &CandleItem::scriptManager);
    t.Field("InventoyID", &CandleItem::InventoyID);
    t.Field("BlowOut", &CandleItem::BlowOut);
    t.Field("Candle", &CandleItem::Candle);
    t.Field("CandleFlame", &CandleItem::CandleFlame);
    t.Field("CandleLight", &CandleItem::CandleLight);
    t.Field("FlamePosition", &CandleItem::FlamePosition);
    t.Field("CandleGO", &CandleItem::CandleGO);
    t.Field("DrawAnimation", &CandleItem::DrawAnimation);
    t.Field("HideAnimation", &CandleItem::HideAnimation);
    t.Field("BlowOutAnimation", &CandleItem::BlowOutAnimation);
    t.Field("IdleAnimation", &CandleItem::IdleAnimation);
    t.Field("DrawSpeed", &CandleItem::DrawSpeed);
    t.Field("HideSpeed", &CandleItem::HideSpeed);
    t.Field("candleReduction", &CandleItem::candleReduction);
    t.Field("reductionRate", &CandleItem::reductionRate);
    t.Field("minScale", &CandleItem::minScale);
    t.Field("isSelected", &CandleItem::isSelected);
    t.Operation("Select", &CandleItem::Select);
    t.Operation("Deselect", &CandleItem::Deselect);
    t.Operation("LoaderSetItemEnabled", &CandleItem::LoaderSetItemEnabled);
    t.Operation("BlowOut_Event", &CandleItem::BlowOut_Event);
    t.Operation("FlameBurnOut", &CandleItem::FlameBurnOut);
    t.Operation("SendValues", &CandleItem::SendValues);
}

}  // namespace game
