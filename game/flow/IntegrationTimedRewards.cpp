/*
 * Listens to TimedRewards::onClaimPrize while enabled and logs the unit and amount. OnDisable
 * hands back the id that OnEnable stored, so the two must run in pairs.
 */
#include "game/flow/IntegrationTimedRewards.h"

#include "game/flow/TimedRewards.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void IntegrationTimedRewards::OnEnable() {
    listener_ = TimedRewards::onClaimPrize.Add([](int index) {
        TimedRewards* rewards = TimedRewards::instance.get();
        // A claim is ignored when no TimedRewards exists or the index is outside its list.
        if (!rewards || index < 0 || static_cast<size_t>(index) >= rewards->rewards.size()) return;
        const Reward& r = rewards->rewards[static_cast<size_t>(index)];
        Log::Info(r.unit + ": " + std::to_string(r.reward));
    });
}

void IntegrationTimedRewards::OnDisable() { TimedRewards::onClaimPrize.Remove(listener_); }

REGISTER_COMPONENT(IntegrationTimedRewards, t) {}

}  // namespace game
