/*
 * Flips a group of lights each time the object is used. UseObject first refreshes canSwitchOn from
 * the mains, and if the power is off it asks the mains to show the hint and changes nothing.
 * Otherwise it derives the new state from isOn, pushes it to each light, lamp and glow, and then
 * plays the matching sound and clip. A switch whose list holds no live light is made inert by
 * Start.
 */
#include "game/interaction/LightSwitch.h"

#include <algorithm>

#include "game/interaction/Electricity.h"
#include "game/interaction/InteractionSupport.h"
#include "game/interaction/WallLamp.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"

namespace game {

void LightSwitch::Start() {
    const bool anyLight = std::any_of(switchLight.begin(), switchLight.end(), [](const Ref<Light>& l) { return bool(l); });
    if (!anyLight) {
        Log::Error(Where(*this) + " has no light to switch; it does nothing");
        inert_ = true;
    }
}

void LightSwitch::Update() { canSwitchOn = electricity ? electricity->isPoweredOn : true; }

void LightSwitch::UseObject() {
    if (inert_) return;
    Update();  // the power may have changed earlier in this frame
    if (!canSwitchOn) {
        if (electricity) electricity->ElectricityOff(ElectricityOffHint);
        return;
    }
    // The new state comes from the switch's own isOn, not from the lights, so lights that were out
    // of step all end up alike.
    const bool on = !isOn;
    for (const Ref<Light>& ref : switchLight) {
        Light* light = ref.get();
        if (!light) continue;
        if (auto* wall = light->GetComponent<WallLamp>()) wall->LightState(on);
        SetGlow(ParentRenderer(*light), on);
        // This repeats what LightState does for a lamp, but a light without a WallLamp is switched
        // only here.
        light->SetEnabled(on);
    }
    PlayAt(on ? SwitchOn : SwitchOff, *this, kVolume);
    const std::string& clip = on ? AnimSwitchOn : AnimSwitchOff;
    if (SwitchAnim && !clip.empty())
        if (auto* anim = SwitchAnim->GetComponent<ClipPlayer>()) anim->Play(clip);
    isOn = on;
}

REGISTER_COMPONENT(LightSwitch, t) {
    t.Field("electricity", &LightSwitch::electricity);
    t.Field("ElectricityOffHint", &LightSwitch::ElectricityOffHint);
    t.Field("switchLight", &LightSwitch::switchLight);
    t.Field("SwitchAnim", &LightSwitch::SwitchAnim);
    t.Field("AnimSwitchOn", &LightSwitch::AnimSwitchOn);
    t.Field("AnimSwitchOff", &LightSwitch::AnimSwitchOff);
    t.Field("SwitchOn", &LightSwitch::SwitchOn);
    t.Field("SwitchOff", &LightSwitch::SwitchOff);
    // Start does not push a loaded isOn to the lights, so the level data must keep the two in
    // agreement.
    t.Field("isOn", &LightSwitch::isOn);
    t.Operation("UseObject", &LightSwitch::UseObject);
}

}  // namespace game
