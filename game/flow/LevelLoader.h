#pragma once
// The level-select screen. Level 1 is always open; levels 2 to 4 open after a
// win of the level before (the exit writes "unlocklevel" + n) or after a
// rewarded video, and then show no watch-a-video badge. Choosing an open
// level raises "level", may show an interstitial and loads the level (build
// index n + 1) behind the loading overlay. The level gift offers the first
// level still locked for a video.
//
// A reward can arrive after this screen is gone (the bridge outlives scene
// changes): what it unlocks is written all the same, and only the badges it
// would have hidden are skipped.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Text;
}

namespace game {

class LevelLoader : public Component {
public:
    int level = 0;  // "level" when the screen started
    Ref<SceneObject> loadingScreen;
    Ref<Text> slider;  // the overlay's progress text
    int levelValue = 1;
    std::vector<Ref<SceneObject>> adshow;  // badges of levels 2, 3 and 4
    Ref<SceneObject> LevelGift;
    bool b = false;  // a gift was offered during this visit
    int LevelNum = 0;
    Ref<SceneObject> loadFailedNotice;  // shown for a while after a level failed to load

    static constexpr float kLoadFailedSeconds = 4.0f;

    static constexpr int kFirstLockedLevel = 2;
    static constexpr float kOverlaySeconds = 2.5f;

    void Start() override;
    void Refresh();
    void LoadLevel(int sceneIndex);
    void OpenLevelGift();
    void ClickLevelGift();
    void CloseLevelGift();
    void ShowGift();

private:
    Routine Loading(int buildIndex);
    void LoadFailed();
    Routine HideLoadFailedNotice();
    RoutineId noticeTimer_ = 0;
    SceneObject* Badge(int levelNumber) const;
};

}  // namespace game
