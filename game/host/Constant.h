#pragma once
// The one bridge between the game and the host activity around it
// (advertisements, channel and age answers, store pages, leaving the game),
// and the owner of the guide and game-over panels laid over a level.
// Callers reach the live bridge through `Constant::instance`; every host call
// goes through eng::HostChannel, so the Android activity, the desktop
// stand-in and the tests' scripted host all look the same from here.
//
// Gating: in test mode (`isTest`) host calls are skipped and answered
// locally; "off Android" is a host channel of kind none.
#include <functional>
#include <string>

#include "game/GameNamespace.h"
#include "game/host/PanelTemplate.h"
#include "game/host/QuDaoType.h"
#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"

namespace game {

class Constant : public Component {
public:
    // Design-time settings and cached host answers.
    bool isTest = true;
    int nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    bool isgameover = false;
    std::string sChannel = "hw";
    int nAge = 8;
    PanelTemplate myguide;
    PanelTemplate mypausepanel;
    PanelTemplate mygameover;
    Ref<SceneObject> guide;
    // The completion of the pending rewarded video, if any.
    EventHook rewardEvent;
    QuDaoType qudao = QuDaoType::TEST;

    // Process-wide; they start from these values at each launch.
    static Ref<Constant> instance;
    static std::string Language;
    static bool isShowVideo;
    static bool ShowGuide;
    static int ShowGuideTime;
    static bool isGameFirst;

    void Awake() override;

    // Getters.
    bool getReward();
    std::string getChannel();
    int getAge();
    int getStatus();
    void getShowGuide();

    // Rewarded video: `onReward` runs when the host reports the reward (at
    // once in test mode or off Android). Only the most recent request can
    // complete, and it completes at most once.
    void openVideo(std::function<void()> onReward);
    // The host reported a reward: runs the pending completion, if any, and
    // forgets it. False when nothing was pending.
    bool CompleteReward();
    bool HasPendingReward() const { return rewardEvent.listenerCount() > 0; }

    // Advertisements and other host commands.
    void openInsert(int placement);
    void openInsertVO(int placement);
    void openNative();
    void destroyNative();
    void openBanner();
    void destroyBanner();
    void changeState(int state);
    void showTip(const std::string& text);
    void clickYS();
    void moreGame();
    void jumpGame();
    void exit();
    // A host operation without arguments whose result is ignored.
    void androidJni(const std::string& name);

    // Panels.
    void showGuide(const std::string& title, const std::string& desc, int state, const std::string& path, bool next);
    void destroyGuide();
    void showPause();
    void showGameOver(const std::string& title, const std::string& desc, const std::string& path, int state);

    // Back to the launch values of the static fields (tests, a fresh start).
    static void ResetStatics();

private:
    bool OffAndroid() const;
    bool Commanding() const { return !isTest && !OffAndroid(); }
    SceneObject* CreatePanel(const PanelTemplate& panel, const std::string& parentPath, const char* what);
};

}  // namespace game
