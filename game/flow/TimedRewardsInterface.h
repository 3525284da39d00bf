#pragma once
// The timed unlock's panel on the menu: the time left, and the claim button
// once the countdown has run out ("Reward Ready!"). A debug panel can start
// the countdown over.
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/host/PanelTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class TimedRewardUI;

class TimedRewardsInterface : public Component {
public:
    std::string cleamontime;  // not used
    Ref<SceneObject> panelDebug;
    bool isDebug = false;
    Ref<Button> buttonClaim;
    Ref<Text> textInfo;
    Ref<SceneObject> panelAvailableRewards;
    PanelTemplate rewardPrefab;
    Ref<SceneObject> rewardsGroup;
    Ref<SceneObject> scrollRect;
    std::vector<Ref<TimedRewardUI>> rewardsUI;

    static constexpr const char* kReady = "Reward Ready!";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnCanClaim();
    void OnResetClick();
    void OnClaimClick();
    // "hh:mm:ss" of the time left, whole days left out.
    static std::string TimeLeftText(double seconds);

private:
    void SetClaimable(bool claimable);
    int canClaimListener_ = 0;
    int initializeListener_ = 0;
};

}  // namespace game
