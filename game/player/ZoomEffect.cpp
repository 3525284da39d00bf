/*
 * Moves the main camera's field of view a step each frame towards one of two targets, chosen by
 * whether a key is held. Start finds the input table once; Update rereads the key and looks for
 * the camera again when it has none.
 */
#include "game/player/ZoomEffect.h"

#include "game/player/PlayerLinks.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace game {

void ZoomEffect::Start() {
    if (!inputManager) inputManager = PlayerLinks::InputTable(object());
    MainCamera = Camera::main();
}

void ZoomEffect::Update() {
    // Without a table the design-time key serves; with one, the binding wins.
    if (inputManager && inputManager->InputsCount() > 0) ZoomKey = inputManager->GetKeyCode("Zoom");
    if (!MainCamera) MainCamera = Camera::main();
    if (!MainCamera) return;
    const float target = Input::GetKey(ZoomKey) ? ZoomFOV : NormalFOV;
    // From 60 towards 30 at speed 5 and 0.02 s, the first step gives 57.
    MainCamera->fieldOfView = Mathf::Lerp(MainCamera->fieldOfView, target, ZoomSpeed * Time::deltaTime());
}

REGISTER_COMPONENT(ZoomEffect, t) {
    t.Field("ZoomSpeed", &ZoomEffect::ZoomSpeed);
    t.Field("NormalFOV", &ZoomEffect::NormalFOV);
    t.Field("ZoomFOV", &ZoomEffect::ZoomFOV);
    t.Field("ZoomKey", &ZoomEffect::ZoomKey);
}

}  // namespace game
