/*
 * LoadLevel takes a level number: a locked level asks for a video that unlocks it without loading
 * it, an open one starts Loading, which counts up on the overlay or ends in LoadFailed. The gift
 * goes from OpenLevelGift, which picks the first locked level, through the video of ClickLevelGift
 * to the unlock and Refresh. Both paths keep the unlocks in ProgressKeys, and the badges in adshow
 * are hidden to match.
 */
#include "game/flow/LevelLoader.h"

#include <string>

#include "game/flow/ProgressKeys.h"
#include "game/flow/SceneNames.h"
#include "game/host/Constant.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr int kGiftHostState = 6;

// Null comes with a warning in the log, so callers just test the result and stop.
Constant* Bridge(const char* what) {
    if (!Constant::instance) Log::Warning(std::string("LevelLoader: no host bridge for ") + what);
    return Constant::instance.get();
}

}  // namespace

void LevelLoader::Start() {
    level = ProgressKeys::Level();
    Refresh();
}

SceneObject* LevelLoader::Badge(int levelNumber) const {
    // Slot 0 belongs to kFirstLockedLevel. A lower number wraps to a huge size_t and fails the
    // same bounds test as one past the end.
    size_t slot = static_cast<size_t>(levelNumber - kFirstLockedLevel);
    return slot < adshow.size() ? adshow[slot].get() : nullptr;
}

// Badges are only ever hidden here, so those of locked levels keep the state they had.
void LevelLoader::Refresh() {
    if (adshow.empty()) return;
    for (int n = kFirstLockedLevel; n <= ProgressKeys::kLastLevel; ++n)
        if (ProgressKeys::IsLevelUnlocked(n))
            if (SceneObject* badge = Badge(n)) badge->SetActive(false);
    // With bAdProj off the badges in the range go, unlocked or not.
    if (Constant::instance && !Constant::instance->bAdProj)
        for (int n = kFirstLockedLevel; n <= ProgressKeys::kLastLevel; ++n)
            if (SceneObject* badge = Badge(n)) badge->SetActive(false);
}

void LevelLoader::LoadLevel(int sceneIndex) {
    // Level 1 is build index 2. With 12 scenes in the build, level 10 is the last one accepted.
    int buildIndex = sceneIndex + 1;
    if (sceneIndex < 1 || buildIndex >= Scenes().sceneCountInBuildSettings()) {
        Log::Warning("LevelLoader: there is no level " + std::to_string(sceneIndex) + " in the build");
        return;
    }
    if (sceneIndex >= kFirstLockedLevel && !ProgressKeys::IsLevelUnlocked(sceneIndex)) {
        Constant* bridge = Bridge("the unlock video");
        if (!bridge) return;
        // The callback holds the badge and the number but not the loader, so the unlock is stored
        // even if this object is gone.
        Ref<SceneObject> badge(Badge(sceneIndex));
        bridge->openVideo([sceneIndex, badge] {
            // The unlock first: the badge may be missing or already gone.
            ProgressKeys::UnlockLevel(sceneIndex);
            if (badge) badge->SetActive(false);
        });
        return;
    }
    ProgressKeys::RaiseLevel(level, levelValue);
    if (sceneIndex >= kFirstLockedLevel && Constant::instance) Constant::instance->openInsert(0);
    // The timer of an earlier failure is stopped, or it could hide a newer notice too soon. The
    // notice is then hidden here, as that routine no longer will.
    if (noticeTimer_) StopRoutine(noticeTimer_);
    noticeTimer_ = 0;
    if (loadFailedNotice) loadFailedNotice->SetActive(false);
    if (loadingScreen) loadingScreen->SetActive(true);
    // Set before the routine starts, because its wait is summed from Time::deltaTime.
    Time::SetTimeScale(1);
    StartRoutine(Loading(buildIndex));
}

Routine LevelLoader::Loading(int buildIndex) {
    auto load = Scenes().LoadSceneAsync(buildIndex);
    // The new scene takes this one's place at the end of a frame soon; until
    // then the overlay counts up.
    float waited = 0;
    while (waited < kOverlaySeconds) {
        // The scene manager has already said what is wrong with the file.
        if (load->failed) {
            LoadFailed();
            co_return;
        }
        // The percentage is cut, not rounded: 0.456 shows as 45.
        if (slider) slider->text = std::to_string(static_cast<int>(load->progress * 100.0f));
        co_await Wait::NextFrame();
        waited += Time::deltaTime();
    }
    if (slider) slider->text = "100";
}

void LevelLoader::LoadFailed() {
    if (loadingScreen) loadingScreen->SetActive(false);
    if (slider) slider->text = "0";
    if (!loadFailedNotice) return;
    loadFailedNotice->SetActive(true);
    // The id is kept so that LoadLevel can stop the timer when the player tries again.
    noticeTimer_ = StartRoutine(HideLoadFailedNotice());
}

Routine LevelLoader::HideLoadFailedNotice() {
    co_await Wait::Seconds(kLoadFailedSeconds);
    // Cleared at the end, so LoadLevel does not try to stop a routine that has finished.
    noticeTimer_ = 0;
    if (loadFailedNotice) loadFailedNotice->SetActive(false);
}

void LevelLoader::OpenLevelGift() {
    // The search goes upwards, so the gift is the lowest level still locked.
    for (int n = kFirstLockedLevel; n <= ProgressKeys::kLastLevel; ++n) {
        if (!ProgressKeys::IsLevelUnlocked(n)) {
            b = true;
            LevelNum = n;
            if (LevelGift) LevelGift->SetActive(true);
            return;
        }
    }
    if (b) {
        if (LevelGift) LevelGift->SetActive(true);
        return;
    }
    // Reached when nothing is locked and no earlier call found a level; the host still gets its
    // state change.
    CloseLevelGift();
}

void LevelLoader::ClickLevelGift() {
    // Closing comes first, so the panel goes away and the host state changes even when there is no
    // bridge for the video.
    CloseLevelGift();
    Constant* bridge = Bridge("the level gift");
    if (!bridge) return;
    Ref<LevelLoader> self(this);
    // Copied now, since LevelNum may change before the video ends. The unlock does not need the
    // loader; only the refresh does.
    int levelNumber = LevelNum;
    bridge->openVideo([self, levelNumber] {
        ProgressKeys::UnlockLevel(levelNumber);
        if (self) self->Refresh();
    });
}

void LevelLoader::CloseLevelGift() {
    if (LevelGift) LevelGift->SetActive(false);
    ShowGift();
}

void LevelLoader::ShowGift() {
    if (Constant::instance) Constant::instance->changeState(kGiftHostState);
}

REGISTER_COMPONENT(LevelLoader, t) {
    t.Field("loadingScreen", &LevelLoader::loadingScreen);
    t.Field("slider", &LevelLoader::slider);
    t.Field("levelValue", &LevelLoader::levelValue);
    t.Field("adshow", &LevelLoader::adshow);
    t.Field("LevelGift", &LevelLoader::LevelGift);
    t.Field("loadFailedNotice", &LevelLoader::loadFailedNotice);
    t.Operation("LoadLevel", &LevelLoader::LoadLevel);
    t.Operation("Refresh", &LevelLoader::Refresh);
    t.Operation("OpenLevelGift", &LevelLoader::OpenLevelGift);
    t.Operation("ClickLevelGift", &LevelLoader::ClickLevelGift);
    t.Operation("CloseLevelGift", &LevelLoader::CloseLevelGift);
    t.Operation("ShowGift", &LevelLoader::ShowGift);
}

}  // namespace game
