/*
 * The trigger and the video callback both end in Win, which logs the event, raises the progress,
 * may unlock a level and opens the result panel. Win returns at once when the host's isgameover is
 * set. It passes on the level that Start read, so Start has to run first.
 */
#include "game/flow/Enter.h"

#include "game/flow/LevelLoader.h"
#include "game/flow/LocalizationManager.h"
#include "game/flow/ProgressKeys.h"
#include "game/host/Constant.h"
#include "platform/core/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace game {
namespace {
bool Over() { return Constant::instance && Constant::instance->isgameover; }
}  // namespace

void Enter::Start() {
    level = ProgressKeys::Level();
    levelLoader = Ref<LevelLoader>(world().FindObjectOfType<LevelLoader>());
}

void Enter::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    Win("enter");
}

void Enter::Clearance() {
    if (!Constant::instance) return;
    // The video may end after this object is gone, so the callback holds a Ref and tests it.
    Ref<Enter> self(this);
    Constant::instance->openVideo([self] {
        if (self) self->Win("胜利");
    });
}

void Enter::Win(const char* consoleLine) {
    if (Over()) return;
    Analytics::Event("LevelWin" + Scenes().GetActiveScene().name);
    // RaiseLevel stands first so that it runs whatever sceneValue is; the unlock needs its true
    // result and a number in the locked range.
    if (ProgressKeys::RaiseLevel(level, levelValue) && sceneValue >= LevelLoader::kFirstLockedLevel &&
        sceneValue <= ProgressKeys::kLastLevel)
        ProgressKeys::UnlockLevel(sceneValue);
    if (Constant::instance) {
        auto& texts = LocalizationManager::GetInstance();
        Constant::instance->showGameOver(texts.Text("gameover"), texts.Text("youcomplete"), "GAMEMANAGER/Canvas", 1);
    }
    Log::Info(consoleLine);
}

REGISTER_COMPONENT(Enter, t) {
    t.Field("sceneValue", &Enter::sceneValue);
    t.Field("levelValue", &Enter::levelValue);
    t.Operation("Clearance", &Enter::Clearance);
}

}  // namespace game
