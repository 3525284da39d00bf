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

namespace {
// The node that carries the host's callbacks for the whole process.
Ref<RewardNode>& Survivor() {
    static Ref<RewardNode> node;
    return node;
}
}  // namespace

void RewardNode::Start() {
    // Without a receiver the host's callback would be dropped.
    if (!HostChannel::Current().HasDelivery()) InstallHostDelivery(HostChannel::Current());
    if (Constant::instance) Constant::instance->getShowGuide();
    // Every scene brings its own bridge object along; once one survives, the
    // later copies go again instead of piling up, one more with every scene
    // load (unless a copy holds the live bridge).
    if (Survivor() && Survivor().get() != this && GetComponent<Constant>() != Constant::instance.get()) {
        world().Destroy(&object());
        return;
    }
    Survivor() = Ref<RewardNode>(this);
    world().DontDestroyOnLoad(&object());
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
