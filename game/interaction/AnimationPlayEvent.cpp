/*
 * PlayAnimation translates the level data's wrap mode into the platform's and starts the named
 * clip. The isPlayed flag lets only the first call through, so repeated events from a looping clip
 * do not restart it.
 */
#include "game/interaction/AnimationPlayEvent.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/core/TypeRegistry.h"

namespace game {
namespace {
WrapMode ToWrapMode(wrapModes mode) {
    switch (mode) {
        case wrapModes::Once: return WrapMode::Once;
        case wrapModes::Loop: return WrapMode::Loop;
        case wrapModes::PingPong: return WrapMode::PingPong;
        case wrapModes::ClampForever: return WrapMode::ClampForever;
        case wrapModes::Default: break;
    }
    // Default and any value outside the enumeration end up here.
    return WrapMode::Default;
}
}  // namespace

void AnimationPlayEvent::PlayAnimation() {
    if (isPlayed) return;
    isPlayed = true;
    if (!m_animation) return;
    // The wrap mode is set before Play so that it already applies when the clip starts.
    if (ClipState* state = m_animation->State(animationName)) state->wrapMode = ToWrapMode(wrapMode);
    m_animation->Play(animationName);
}

REGISTER_COMPONENT(AnimationPlayEvent, t) {
    t.Field("m_animation", &AnimationPlayEvent::m_animation);
    t.Field("animationName", &AnimationPlayEvent::animationName);
    t.Field("wrapMode", &AnimationPlayEvent::wrapMode);
    t.Operation("PlayAnimation", &AnimationPlayEvent::PlayAnimation);
}

}  // namespace game
