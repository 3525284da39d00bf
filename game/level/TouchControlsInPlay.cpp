#include "game/level/TouchControlsInPlay.h"

#include "game/host/Constant.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

namespace game {

bool TouchControlsInPlay::PlayerHasControl(const Vesk_GameManager* gm) {
    if (!gm || gm->isPaused) return false;
    // A guide stops game time while it is up; so does a paused game.
    if (Time::timeScale() <= 0) return false;
    if (Constant::instance && Constant::instance->isgameover) return false;
    // An intro cut-scene keeps the player hidden until it hands over.
    return gm->Player && gm->Player->activeInHierarchy();
}

void TouchControlsInPlay::LateUpdate() {
    const bool play = PlayerHasControl(GetComponent<Vesk_GameManager>());
    TouchControls& controls = Input::touchControls();
    if (controls.shown() != play) controls.SetShown(play);
}

// The level going (back to the menu) takes the controls with it.
void TouchControlsInPlay::OnDisable() { Input::touchControls().SetShown(false); }

REGISTER_COMPONENT(TouchControlsInPlay, t) {}

}  // namespace game
