/*
 * Chooses the arms' clip anew each frame: holding "Fire2" cross-fades to idleAnim, otherwise
 * breathAnim is played. Without a ClipPlayer in anim nothing happens.
 */
#include "game/player/BreathAnim.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace game {

void BreathAnim::Update() {
    if (!anim) return;
    if (Input::GetButton("Fire2")) anim->CrossFade(idleAnim);
    else anim->Play(breathAnim);
}

REGISTER_COMPONENT(BreathAnim, t) {
    t.Field("anim", &BreathAnim::anim);
    t.Field("breathAnim", &BreathAnim::breathAnim);
    t.Field("idleAnim", &BreathAnim::idleAnim);
}

}  // namespace game
