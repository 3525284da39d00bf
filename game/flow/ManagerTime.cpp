/*
 * Hides the player and the button at Start; the first Update at or past `timefinish` shows both
 * and hides the camera. `test` is set then, so the swap happens once, while `time` goes on falling
 * below zero.
 */
#include "game/flow/ManagerTime.h"

#include "game/flow/Shown.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {
void ManagerTime::Start() {
    SetShown(player, false);
    SetShown(button, false);
}

void ManagerTime::Update() {
    time = timefinish - Time::time();
    if (time > 0 || test) return;
    SetShown(player, true);
    SetShown(button, true);
    SetShown(camera, false);
    test = true;
}

REGISTER_COMPONENT(ManagerTime, t) {
    t.Field("timefinish", &ManagerTime::timefinish);
    t.Field("button", &ManagerTime::button);
    t.Field("player", &ManagerTime::player);
    t.Field("Ui", &ManagerTime::Ui);
    t.Field("camera", &ManagerTime::camera);
}

}  // namespace game
