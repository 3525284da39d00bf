/*
 * Keeps a lamp's light, flicker clip and glass glow in step. Start settles the clip for the
 * initial state, LightState switches the light and the clip together, and Update copies the
 * light's actual state to the glass.
 */
#include "game/interaction/WallLamp.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"

namespace game {

void WallLamp::Start() {
    ClipPlayer* anim = GetComponent<ClipPlayer>();
    if (!isFilckering) {
        // A steady lamp keeps no flicker running, not even one set to play on its own.
        if (anim) {
            anim->Stop();
            anim->playAutomatically = false;
            anim->SetEnabled(false);
        }
    } else if (isOn && anim) {
        LoopDefaultClip(*anim);
    }
}

void WallLamp::Update() {
    // The glow follows the light itself rather than isOn, so it also tracks changes made outside
    // LightState.
    if (Light* light = GetComponent<Light>()) SetGlow(ParentRenderer(*light), light->enabled());
}

void WallLamp::LightState(bool State) {
    ClipPlayer* anim = GetComponent<ClipPlayer>();
    Light* light = GetComponent<Light>();
    if (!State) {
        if (isFilckering && anim) {
            // The flicker is stopped before the light goes out, so darkness is the last state set.
            anim->Stop();
            anim->SetEnabled(false);
        }
        if (light) light->SetEnabled(false);
    } else {
        if (light) light->SetEnabled(true);
        if (isFilckering && anim) {
            anim->SetEnabled(true);
            LoopDefaultClip(*anim);
        }
    }
    isOn = State;
}

REGISTER_COMPONENT(WallLamp, t) {
    t.Field("isFilckering", &WallLamp::isFilckering);
    t.Field("isOn", &WallLamp::isOn);
    t.Operation("LightState", &WallLamp::LightState);
}

}  // namespace game
