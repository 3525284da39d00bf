/*
 * Fills and drives the result panel: init sets the labels and picks the buttons, Start tells the
 * host and holds the player still, and the button handlers lead to a restart or to the menu. The
 * bridge's `isgameover` is shared with MyLevelMgr, whose time limit does not count while it is
 * set. init raises it, and a granted revive lowers it before the scene loads again.
 */
#include "game/flow/MyGameover.h"

#include "game/flow/SceneNames.h"
#include "game/flow/Shown.h"
#include "game/host/Constant.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr int kResultHostState = 3;
constexpr int kBlurBoth = 3;

}  // namespace

void MyGameover::init(const std::string& title, const std::string& text, int outcome) {
    if (titile) titile->text = title;
    if (desc) desc->text = text;
    state = outcome;
    SetShown(btn3, false);
    // A win swaps the buttons. For any other outcome btn1 and btn2 are left as the template has
    // them.
    if (state == 1) {
        SetShown(btn3, true);
        SetShown(btn2, false);
        SetShown(btn1, false);
    }
    if (Constant::instance) Constant::instance->isgameover = true;
}

void MyGameover::Start() {
    if (Constant* bridge = Constant::instance.get()) {
        bridge->changeState(kResultHostState);
        bridge->openInsert(3);
        bridge->openInsertVO(2);
        bridge->openInsertVO(1);
    }
    // The level goes on behind the panel; the player must not, and the
    // pointer must reach the panel's buttons.
    SceneObject* manager = world().Find("GAMEMANAGER");
    if (auto* gm = manager ? manager->GetComponent<Vesk_GameManager>() : nullptr)
        gm->LockStates(true, true, true, true, kBlurBoth);
}

void MyGameover::onFuhuoClick() {
    Constant* bridge = Constant::instance.get();
    if (!bridge) return;
    // The callback captures a Ref and not `this`, because a Ref can still be tested once the panel
    // is destroyed.
    Ref<MyGameover> self(this);
    bridge->openVideo([self] {
        // A reward that comes after the panel is gone (the player went back
        // to the menu meanwhile) restarts nothing.
        if (!self) return;
        if (Constant::instance) {
            Constant::instance->isgameover = false;
            Constant::instance->destroyNative();
        }
        // Loading the active scene by its own name starts the level from the beginning.
        Scenes().LoadScene(Scenes().GetActiveScene().name);
    });
}

void MyGameover::onDestroyClick() {
    if (Constant* bridge = Constant::instance.get()) {
        // Kept raised on the way out, so that the level's time limit cannot ask for a second panel
        // before the menu has loaded.
        bridge->isgameover = true;
        bridge->destroyNative();
    }
    Scenes().LoadScene(SceneNames::kMenu);
}

void MyGameover::onWinClick() { Scenes().LoadScene(SceneNames::kMenu); }

REGISTER_COMPONENT(MyGameover, t) {
    t.Field("titile", &MyGameover::titile);
    t.Field("desc", &MyGameover::desc);
    t.Field("btn1", &MyGameover::btn1);
    t.Field("btn2", &MyGameover::btn2);
    t.Field("btn3", &MyGameover::btn3);
    t.Operation("onFuhuoClick", &MyGameover::onFuhuoClick);
    t.Operation("onDestroyClick", &MyGameover::onDestroyClick);
    t.Operation("onWinClick", &MyGameover::onWinClick);
}

}  // namespace game
