/*
 * Ties the menu's buttons to the host bridge and asks it for insert and VO placements as the
 * panels change. The helpers drop a request when there is no bridge, so the panels still switch
 * without one. Start and backMenu share LoadingPause, which hides the loading panel again after
 * its wait.
 */
#include "game/flow/MyButtonClick.h"

#include "game/flow/Shown.h"
#include "game/host/Constant.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

void Insert(int placement) {
    if (Constant::instance) Constant::instance->openInsert(placement);
}
void InsertVO(int placement) {
    if (Constant::instance) Constant::instance->openInsertVO(placement);
}
void HostState(int state) {
    if (Constant::instance) Constant::instance->changeState(state);
}

}  // namespace

void MyButtonClick::Start() {
    // The timed guide of MyGuide2 sets the scale to 0, so the menu puts it back to normal speed
    // when it opens.
    Time::SetTimeScale(1);
    Insert(0);
    // The flag is static and so spans menu visits: the first visit skips the panel, and clearing
    // the flag below sends later ones through the pause.
    if (Constant::isGameFirst) {
        InsertVO(0);
    } else {
        SetShown(loadingPanel, true);
        StartRoutine(LoadingPause());
    }
    Constant::isGameFirst = false;
    InsertVO(1);
    InsertVO(2);
}

// A coroutine: the caller goes on while this waits, so the two InsertVO requests at the end of
// Start go out before the ones made here.
Routine MyButtonClick::LoadingPause() {
    co_await Wait::Seconds(kLoadingPauseSeconds);
    SetShown(loadingPanel, false);
    Insert(1);
    Insert(0);
    InsertVO(2);
}

void MyButtonClick::onExitClick() {
    if (Constant::instance) Constant::instance->exit();
}

void MyButtonClick::onJumpGameClick() {
    if (Constant::instance) Constant::instance->jumpGame();
}

void MyButtonClick::onYSClick() {
    if (Constant::instance) Constant::instance->clickYS();
}

void MyButtonClick::onAdShow() {
    SetShown(myguide, true);
    HostState(5);
    InsertVO(2);
}

void MyButtonClick::onHidePanel() {
    SetShown(myguide, false);
    SetShown(panelChapter, true);
    Insert(0);
}

// Loads no scene: the loading panel covers the current one for 1.5 seconds while the host is told
// of state 1.
void MyButtonClick::backMenu() {
    Insert(0);
    InsertVO(2);
    SetShown(loadingPanel, true);
    StartRoutine(LoadingPause());
    HostState(1);
}

REGISTER_COMPONENT(MyButtonClick, t) {
    t.Field("loadingPanel", &MyButtonClick::loadingPanel);
    t.Field("panelChapter", &MyButtonClick::panelChapter);
    t.Field("myguide", &MyButtonClick::myguide);
    t.Field("timemax", &MyButtonClick::timemax);
    t.Operation("onExitClick", &MyButtonClick::onExitClick);
    t.Operation("onJumpGameClick", &MyButtonClick::onJumpGameClick);
    t.Operation("onYSClick", &MyButtonClick::onYSClick);
    t.Operation("onAdShow", &MyButtonClick::onAdShow);
    t.Operation("onHidePanel", &MyButtonClick::onHidePanel);
    t.Operation("backMenu", &MyButtonClick::backMenu);
}

}  // namespace game
