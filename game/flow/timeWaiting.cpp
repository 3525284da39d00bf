/*
 * Hides a button in Start and shows it once from Update, with `test` as the latch that stops it
 * being shown again.
 */
#include "game/flow/timeWaiting.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void timeWaiting::Start() {
    if (button) button->SetActive(false);
}

void timeWaiting::Update() {
    time = timefinish - Time::time();
    if (time > 0 || test) return;
    if (button) button->SetActive(true);
    test = true;
}

REGISTER_COMPONENT(timeWaiting, t) {
    t.Field("timefinish", &timeWaiting::timefinish);
    t.Field("button", &timeWaiting::button);
}

}  // namespace game
