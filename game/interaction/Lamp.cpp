/*
 * Switches a light on and off and keeps the glow of its glass in step. UseObject flips isOn
 * through SwitchLamp, which drives the flicker, the light and the sound; Update separately copies
 * the light's state to the glass. A lamp without a light becomes inert at start.
 */
#include "game/interaction/Lamp.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void Lamp::Start() {
    if (!switchLight) {
        Log::Error(Where(*this) + " has no light; it does nothing");
        inert_ = true;
        return;
    }
    // Starts the flicker of a lamp that begins lit, without the switch sound that SwitchLamp would
    // play.
    if (LampType == m_lampType::Flickering && isOn) OnLoad();
    switchLight->SetEnabled(isOn);
}

void Lamp::Update() {
    if (inert_ || LampType == m_lampType::Static || !switchLight) return;
    MeshRenderer* glass = LocalEmission ? GetComponent<MeshRenderer>() : ParentRenderer(*switchLight);
    // Follows the light itself rather than isOn, so the glass also matches when something other
    // than SwitchLamp turns the light on or off.
    SetGlow(glass, switchLight->enabled());
}

void Lamp::UseObject() { SwitchLamp(!isOn); }

void Lamp::SwitchLamp(bool on) {
    if (inert_ || !switchLight) return;
    if (LampType == m_lampType::Flickering && animationObject) {
        if (on)
            LoopDefaultClip(*animationObject);
        else
            animationObject->Stop();
    }
    switchLight->SetEnabled(on);
    // The old state is not compared, so SwitchLamp(true) on a lit lamp plays the sound again.
    PlayAt(on ? SwitchOn : SwitchOff, *this, kVolume);
    isOn = on;
}

void Lamp::OnLoad() {
    if (inert_ || LampType != m_lampType::Flickering || !isOn || !animationObject) return;
    LoopDefaultClip(*animationObject);
}

REGISTER_COMPONENT(Lamp, t) {
    t.Field("LampType", &Lamp::LampType);
    t.Field("switchLight", &Lamp::switchLight);
    t.Field("animationObject", &Lamp::animationObject);
    t.Field("LocalEmission", &Lamp::LocalEmission);
    t.Field("isOn", &Lamp::isOn);
    t.Field("SwitchOn", &Lamp::SwitchOn);
    t.Field("SwitchOff", &Lamp::SwitchOff);
    t.Field("canSwitchOn", &Lamp::canSwitchOn);
    t.Operation("UseObject", &Lamp::UseObject);
    t.Operation("SwitchLamp", &Lamp::SwitchLamp);
    t.Operation("OnLoad", &Lamp::OnLoad);
}

}  // namespace game
