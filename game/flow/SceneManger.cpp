/*
 * Holds a level back until its cut-scene is over, then reveals it once. Start hides the playable
 * objects and plays the director; Update asks TimelineDone each frame and calls HandOver the first
 * time it is true. HandOver sets the start flag, which makes later updates return at once. Without
 * a director, the first update hands over.
 */
#include "game/flow/SceneManger.h"

#include "game/flow/ProgressKeys.h"
#include "game/flow/SceneNames.h"
#include "game/flow/Shown.h"
#include "game/host/Constant.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace game {
bool SceneManger::InExterior() const { return Scenes().GetActiveScene().name == SceneNames::kExterior; }

void SceneManger::Start() {
    for (auto& e : enemy) SetShown(e, false);
    SetShown(Player, false);
    SetShown(ui, false);
    SetShown(sceneobject, false);
    SetShown(timelineobject, true);
    if (playableDirector) playableDirector->Play();
    if (InExterior()) SetShown(myrewardtip, false);
}

bool SceneManger::TimelineDone() const {
    if (!playableDirector) return true;
    const TimelinePlayer& director = *playableDirector;
    if (director.time() >= kHandOverSeconds) return true;
    // A cut-scene shorter than the hand-over moment must not keep the player
    // hidden for good: its end hands over too. A paused one keeps waiting.
    if (director.state() == PlayState::Stopped) return true;
    // A timeline in Hold mode can rest on its last frame without stopping, so its time is compared
    // with its length: one of 12 s hands over at 12. The test for a positive duration keeps a
    // length of 0 from counting as finished at time 0.
    return director.extrapolationMode == DirectorWrapMode::Hold && director.duration() > 0 &&
           director.time() >= director.duration();
}

void SceneManger::Update() {
    if (start || !TimelineDone()) return;
    HandOver();
}

void SceneManger::HandOver() {
    SetShown(Player, true);
    SetShown(ui, true);
    SetShown(sceneobject, true);
    SetShown(timelineobject, false);
    int character = ProgressKeys::Character();
    // Character() already stays within 0..3, so this guards against a shorter list: with two
    // monsters, character 3 falls back to 0.
    if (character < 0 || static_cast<size_t>(character) >= enemy.size()) {
        Log::Warning("SceneManger: no monster for character " + std::to_string(character) + "; showing character 0");
        character = 0;
    }
    // Still needed after the fallback, since an empty list has no element 0.
    if (!enemy.empty()) SetShown(enemy[static_cast<size_t>(character)], true);
    // Set before the return below; otherwise scenes other than the exterior would hand over again
    // every frame.
    start = true;
    if (!InExterior()) return;
    SetShown(myrewardtip, true);
    if (Constant::instance)
        Constant::instance->showGuide("游戏提示一", "注意：找到木桶上的道具", 5, "GAMEMANAGER/Canvas", true);
}

void SceneManger::StartTimeline() {
    if (playableDirector) playableDirector->Play();
}

REGISTER_COMPONENT(SceneManger, t) {
    t.Field("playableDirector", &SceneManger::playableDirector);
    t.Field("timelineobject", &SceneManger::timelineobject);
    t.Field("sceneobject", &SceneManger::sceneobject);
    t.Field("Player", &SceneManger::Player);
    t.Field("enemy", &SceneManger::enemy);
    t.Field("ui", &SceneManger::ui);
    t.Field("myrewardtip", &SceneManger::myrewardtip);
    t.Operation("StartTimeline", &SceneManger::StartTimeline);
}

}  // namespace game
