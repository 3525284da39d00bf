/*
 * Enforces the level's time limit and gives out the scene's tips after a rewarded video. Start
 * clears the bridge's `isgameover`, Update adds up frame time until the limit, and raising the
 * flag then stops the count. The tips come from one table, where `guideIndex` says which is next
 * and moves on by the entry's `then`.
 */
#include "game/flow/MyLevelMgr.h"

#include "game/flow/LocalizationManager.h"
#include "game/host/Constant.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace game {
namespace {

constexpr const char* kLevelCanvas = "GAMEMANAGER/Canvas";

// `scene` and `index` together find a row, `then` is the index to use for the next request, and
// the other fields are passed to showGuide as they are.
struct Tip {
    const char* scene;
    int index;
    const char* title;
    const char* text;
    int state;
    bool next;
    int then;
};

// Each scene's tips, in the order a player buys them; the last leads back
// to the first.
constexpr Tip kTips[] = {
    {"exterior", 0, "游戏提示一", "注意：找到木桶上的道具", 5, false, 1},
    {"exterior", 1, "游戏提示二", "注意：用道具打开铁门,找到木屋中的钥匙", 6, false, 2},
    {"exterior", 2, "游戏提示三", "注意：用钥匙打开大门", 7, false, 0},
    {"interior", 0, "游戏提示一", "餐厅里有药品，可以补充体力。", 0, true, 1},
    {"interior", 1, "游戏提示二", "餐厅里有香蕉，可以补充体力。", 0, true, 0},
    {"devilehouse", 0, "游戏提示一", "找到书架上的钥匙。", 0, true, 1},
    {"devilehouse", 1, "游戏提示二", "找到行李箱的钥匙。", 0, true, 2},
    {"devilehouse", 2, "游戏提示三", "桌子上有香蕉，可以补充体力。", 0, true, 0},
    {"Scene City", 0, "游戏提示一", "找到抽水箱上的钥匙。", 0, true, 1},
    {"Scene City", 1, "游戏提示二", "找到凳子上的钥匙。", 0, true, 2},
    {"Scene City", 2, "游戏提示三", "桌子上有香蕉，可以补充体力。", 0, true, 0},
};

}  // namespace

void MyLevelMgr::Start() {
    SceneObject* manager = world().Find("GAMEMANAGER");
    gameManager = Ref<Vesk_GameManager>(manager ? manager->GetComponent<Vesk_GameManager>() : nullptr);
    Constant* bridge = Constant::instance.get();
    if (bridge) bridge->showGuide("功能介绍", "操纵杆，控制移动方向", 1, kLevelCanvas, true);
    scenename = Scenes().GetActiveScene().name;
    // The bridge outlives scene changes, so a flag left raised by the last level would keep this
    // level's limit from counting.
    if (bridge) bridge->isgameover = false;
    curtime = 0;
    if (!bridge) return;
    bridge->openInsert(1);
    bridge->openInsert(0);
    bridge->openInsertVO(2);
    bridge->openInsertVO(3);
}

void MyLevelMgr::Update() { showGameOver(); }

void MyLevelMgr::showGameOver() {
    Constant* bridge = Constant::instance.get();
    if (bridge && bridge->isgameover) return;
    const float dt = Time::deltaTime();
    curtime += dt;
    // With a limit of 10 and frames of 0.5 seconds this lets go at curtime 9.5, since 9.5 + 0.5 is
    // no longer below 10.
    if (curtime + dt < deadTime) return;  // one frame early, as the limit always was
    if (bridge) {
        // Raised before the panel is asked for, so the next Update returns at once and one loss
        // gives one panel.
        bridge->isgameover = true;
        auto& texts = LocalizationManager::GetInstance();
        bridge->showGameOver(texts.Text("gameover"), texts.Text("timedfail"), kLevelCanvas, 0);
    }
    Log::Info("死亡");
    // Without a bridge no flag stops the count, and this reset keeps the limit from firing again
    // on the very next frame.
    curtime = 0;
}

void MyLevelMgr::onRewardTip() {
    Constant* bridge = Constant::instance.get();
    if (!bridge) return;
    Ref<MyLevelMgr> self(this);
    bridge->openVideo([self] {
        if (self) self->showMyTip();
    });
}

void MyLevelMgr::showMyTip() {
    scenename = Scenes().GetActiveScene().name;
    Constant* bridge = Constant::instance.get();
    if (bridge) bridge->openInsert(3);
    for (const Tip& tip : kTips) {
        // In "exterior" at index 2 the third tip shows and the index returns to 0. A scene or
        // index without a row shows no tip and leaves `guideIndex` alone.
        if (scenename != tip.scene || guideIndex != tip.index) continue;
        if (bridge) bridge->showGuide(tip.title, tip.text, tip.state, kLevelCanvas, tip.next);
        guideIndex = tip.then;
        // Stopping at the match matters: `guideIndex` has just moved on, and the row after this
        // one could match in the same pass and show its tip too.
        return;
    }
}

REGISTER_COMPONENT(MyLevelMgr, t) {
    t.Operation("onRewardTip", &MyLevelMgr::onRewardTip);
    t.Operation("showMyTip", &MyLevelMgr::showMyTip);
    t.Operation("showGameOver", &MyLevelMgr::showGameOver);
}

}  // namespace game
