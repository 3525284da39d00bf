/*
 * Adds up frame time and, once it reaches ShowGuideTime with ShowGuide set, opens the first page
 * and stops the game. showGuide2 turns the page with time still stopped, and hideGuide2 has to
 * follow to set it going again.
 */
#include "game/flow/MyGuide2.h"

#include "game/flow/Shown.h"
#include "game/host/Constant.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {
void MyGuide2::Update() {
    mytime += Time::deltaTime();
    // The count keeps growing while ShowGuide is off, so a guide switched on late can appear on
    // the next frame.
    if (mytime < static_cast<float>(Constant::ShowGuideTime) || !Constant::ShowGuide) return;
    mytime = 0;
    showGuide1();
}

void MyGuide2::showGuide1() {
    SetShown(myguide1, true);
    Time::SetTimeScale(0);
}

void MyGuide2::showGuide2() {
    SetShown(myguide1, false);
    SetShown(myguide2, true);
    if (Constant::instance) Constant::instance->openInsert(4);
}

void MyGuide2::hideGuide2() {
    Time::SetTimeScale(1);
    SetShown(myguide2, false);
}

REGISTER_COMPONENT(MyGuide2, t) {
    t.Field("myguide1", &MyGuide2::myguide1);
    t.Field("myguide2", &MyGuide2::myguide2);
    t.Operation("showGuide1", &MyGuide2::showGuide1);
    t.Operation("showGuide2", &MyGuide2::showGuide2);
    t.Operation("hideGuide2", &MyGuide2::hideGuide2);
}

}  // namespace game
