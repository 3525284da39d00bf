/*
 * Shows the state of TimedRewards::instance as a label and a claim button. It learns of the end in
 * two ways: by the onCanClaim signal, registered while the panel is enabled, and by a look at the
 * timer at the end of Start. Update writes the remaining time into the label while the timer is
 * above zero, and OnCanClaim takes the label over afterwards.
 */
#include "game/flow/TimedRewardsInterface.h"

#include <cmath>
#include <cstdio>

#include "game/flow/ProgressKeys.h"
#include "game/flow/Shown.h"
#include "game/flow/TimedRewardUI.h"
#include "game/flow/TimedRewards.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

// Fractions are cut off, so 3661.9 reads "01:01:01" and the last second reads "00:00:00". 90000
// seconds are 25 hours, and 25 % 24 leaves "01:00:00".
std::string TimedRewardsInterface::TimeLeftText(double seconds) {
    long long whole = static_cast<long long>(seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    return text;
}

void TimedRewardsInterface::Awake() {
    if (!ProgressKeys::HasNewHouse()) ProgressKeys::SetNewHouse(0);
    if (!isDebug) SetShown(panelDebug, false);
}

void TimedRewardsInterface::OnEnable() {
    Ref<TimedRewardsInterface> self(this);
    // TimedRewards holds its announcement back until onCanClaim has a listener, so this
    // registration can release it. The id is kept for OnDisable.
    canClaimListener_ = TimedRewards::onCanClaim.Add([self] {
        if (self) self->OnCanClaim();
    });
    initializeListener_ = TimedRewards::onInitialize.Add([](bool, const std::string&) {});
}

void TimedRewardsInterface::OnDisable() {
    TimedRewards::onCanClaim.Remove(canClaimListener_);
    TimedRewards::onInitialize.Remove(initializeListener_);
}

void TimedRewardsInterface::Start() {
    TimedRewards* rewards = TimedRewards::instance.get();
    // The list is built from two rewards up; with one or none it stays empty.
    if (rewards && rewards->rewards.size() >= 2 && rewardPrefab && rewardsGroup) {
        for (size_t i = 0; i < rewards->rewards.size(); ++i) {
            SceneObject* entry = rewardPrefab.Instantiate(world(), &rewardsGroup->transform());
            if (!entry) break;
            entry->transform().SetLocalScale(Vec3(1, 1, 1));
            auto* ui = entry->GetComponent<TimedRewardUI>();
            if (!ui) continue;
            ui->Initialize(rewards->rewards[i], static_cast<int>(i));
            Ref<SceneObject> list = panelAvailableRewards;
            if (ui->button) ui->button->onClick.AddListener([list] { SetShown(list, false); });
            rewardsUI.emplace_back(ui);
        }
    }
    // Disabled first, because the catch-up at the end of Start may enable it again.
    SetClaimable(false);
    SetShown(panelAvailableRewards, false);
    if (buttonClaim) {
        Ref<TimedRewardsInterface> self(this);
        buttonClaim->onClick.AddListener([self] {
            if (self) self->OnClaimClick();
        });
    }
    // The countdown may have run out while no panel listened (a level was
    // on): the panel catches up with it instead of waiting for news.
    if (rewards && rewards->isInitialized && rewards->canClaim && rewards->timer <= 0) OnCanClaim();
}

void TimedRewardsInterface::Update() {
    TimedRewards* rewards = TimedRewards::instance.get();
    // At zero and below the label is left alone, so the ready text is not overwritten.
    if (!rewards || !textInfo || rewards->timer <= 0) return;
    textInfo->text = TimeLeftText(rewards->timer);
}

void TimedRewardsInterface::SetClaimable(bool claimable) {
    if (buttonClaim) buttonClaim->interactable = claimable;
}

void TimedRewardsInterface::OnCanClaim() {
    // TimedRewards::Update makes sure NewHouse is no longer 0 before it fires, but Reset fires
    // without touching that value, so it is checked here.
    if (ProgressKeys::NewHouse() != 1) {
        SetClaimable(false);
        return;
    }
    Log::Info(kReady);
    SetClaimable(true);
    if (textInfo) textInfo->text = kReady;
}

void TimedRewardsInterface::OnClaimClick() { SetClaimable(false); }

void TimedRewardsInterface::OnResetClick() {
    if (TimedRewards::instance) TimedRewards::instance->Reset();
    // Comes after Reset, whose signal reaches OnCanClaim and disables the button when NewHouse is
    // not 1.
    SetClaimable(true);
}

REGISTER_COMPONENT(TimedRewardsInterface, t) {
    t.Field("cleamontime", &TimedRewardsInterface::cleamontime);
    t.Field("panelDebug", &TimedRewardsInterface::panelDebug);
    t.Field("isDebug", &TimedRewardsInterface::isDebug);
    t.Field("buttonClaim", &TimedRewardsInterface::buttonClaim);
    t.Field("textInfo", &TimedRewardsInterface::textInfo);
    t.Field("panelAvailableRewards", &TimedRewardsInterface::panelAvailableRewards);
    t.Field("rewardPrefab", &TimedRewardsInterface::rewardPrefab);
    t.Field("rewardsGroup", &TimedRewardsInterface::rewardsGroup);
    t.Field("scrollRect", &TimedRewardsInterface::scrollRect);
    t.Operation("OnResetClick", &TimedRewardsInterface::OnResetClick);
}

}  // namespace game
