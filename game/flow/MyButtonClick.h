#pragma once
// The menu's button panel: exit, privacy page, jump, the advertisement panel,
// back to the menu, and the short loading pause the menu opens with (after
// the first visit of the process).
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace game {

class MyButtonClick : public Component {
public:
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> panelChapter;  // the chapter (level-select) panel
    Ref<SceneObject> myguide;       // the advertisement panel
    float timemax = 1.5f;           // not used
    float curTime = 0;              // not used

    static constexpr float kLoadingPauseSeconds = 1.5f;

    void Start() override;
    void onExitClick();
    void onJumpGameClick();
    void onYSClick();
    void onAdShow();
    void onHidePanel();
    void backMenu();

private:
    Routine LoadingPause();
};

}  // namespace game
