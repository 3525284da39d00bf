#include "game/host/RewardNode.h"

#include "game/flow/ProgressKeys.h"
#include "game/host/Constant.h"
#include "game/host/HostDelivery.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/host/HostChannel.h"
#include "platform/input/Input.h"

namespace game {

void RewardNode::Start() {
    world().DontDestroyOnLoad(&object());
    // Without a receiver the host's callback would be dropped.
    if (!HostChannel::Current().HasDelivery()) InstallHostDelivery(HostChannel::Current());
    if (Constant::instance) Constant::instance->getShowGuide();
}

void RewardNode::Update() {
    // Clearing every saved key is a developer's shortcut; a player's Delete
    // key must never wipe their progress, so it works in test mode only.
    if (!Input::GetKeyDown(KeyCode::Delete)) return;
    if (!Constant::instance || !Constant::instance->isTest) return;
    ProgressKeys::ClearAll();
    Log::Info("Preference store cleared (Delete key, test mode)");
}

void RewardNode::RewardSuccess() {
    Log::Info("RewardSuccess");
    if (Constant::instance) Constant::instance->CompleteReward();
}

void RewardNode::test() {
    if (Constant::instance) Constant::instance->openVideo([] {});
}

REGISTER_COMPONENT(RewardNode, t) {
    t.Operation("RewardSuccess", &RewardNode::RewardSuccess);
    t.Operation("test", &RewardNode::test);
}

}  // namespace game
