/*
 * Starts the heartbeat clip on the object in m_animation and copies beatSpeed into its state every
 * frame, so a changed speed takes effect without a restart.
 */
#include "game/player/HeartBeat.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipState.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void HeartBeat::PlayBeat() {
    if (!m_animation) return;
    if (auto* player = m_animation->GetComponent<ClipPlayer>()) player->Play(heartAnimation);
}

void HeartBeat::Start() { PlayBeat(); }
// Plays again on each enabling, because HurtFeedback switches the heart's object off and on.
void HeartBeat::OnEnable() { PlayBeat(); }

void HeartBeat::Update() {
    if (!m_animation) return;
    auto* player = m_animation->GetComponent<ClipPlayer>();
    if (!player) return;
    // No state is returned for some names, so the result is tested before the speed is set.
    if (ClipState* state = player->State(heartAnimation)) state->speed = beatSpeed;
}

REGISTER_COMPONENT(HeartBeat, t) {
    t.Field("m_animation", &HeartBeat::m_animation);
    t.Field("heartAnimation", &HeartBeat::heartAnimation);
    t.Field("beatSpeed", &HeartBeat::beatSpeed);
}

}  // namespace game
