#pragma once
// The timed unlock: a countdown of `maxTime` seconds measured on a trusted
// clock (a time service; the device clock when told not to ask one), kept
// across launches by the moment it started ("TimedRewardsTime"). When it
// runs out "newhouse" becomes 1 and the panel offers its claim. One instance
// lives for the whole process, carried across scene loads.
//
// The start moment is written when a countdown starts or restarts, not in
// every counting frame; the end is announced once. An answer that is not
// JSON, lacks "currentDateTime" or holds no time counts as a failed fetch:
// retried, then reported as an error. Every request has a time limit and a
// size limit.
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/flow/DateTimeText.h"
#include "game/flow/Reward.h"
#include "game/flow/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace game {

class TimedRewards : public Component {
public:
    static constexpr const char* kDefaultWorldClockUrl = "http://worldclockapi.com/api/json/utc/now";

    bool isSingleton = true;
    std::string worldClockUrl = kDefaultWorldClockUrl;
    std::string worldClockFMT = "yyyy-MM-dd'T'HH:mmzzz";
    bool useWorldClockApi = true;
    std::string errorMessage;
    bool isErrorConnect = false;
    DateTime now;
    int maxRetries = 3;
    bool isInitialized = false;
    DateTime lastRewardTime;
    double timer = 0;  // seconds left
    float maxTime = 3600;
    std::vector<Reward> rewards;
    bool canClaim = false;
    // Per request.
    float requestTimeout = 10;
    int maxAnswerBytes = 4096;

    static Ref<TimedRewards> instance;
    static Signal<> onCanClaim;
    static Signal<int> onClaimPrize;
    static Signal<bool, std::string> onInitialize;

    // The address from the command line, or "off" for the device clock.
    // Without one a headless run never asks a time service.
    static void SetWorldClockOverride(std::string urlOrOff);
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ClaimReward(int index);
    void Reset();

private:
    Routine TimerRoutine();
    Routine FetchDate();
    bool ReadAnswer(const std::string& text, std::string& error);
    void StoreStart();

    bool inert_ = false;
    bool announced_ = false;
};

}  // namespace game
