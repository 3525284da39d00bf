/*
 * Fires a scare once, when a collider accepted by Reacts enters the trigger. Start looks up the
 * player's effects, and OnTriggerEnter then starts the figure, the sound and those effects; each
 * of the three is optional, so a missing one does not hold back the others.
 */
#include "game/interaction/Jumpscare.h"

#include "game/interaction/InteractionSupport.h"
#include "game/interaction/JumpscareEffects.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace game {

void Jumpscare::Start() {
    PlayerTrigger::Start();
    // The scare effects belong to the player: the main camera's root.
    if (const Camera* cam = Camera::main())
        effects = cam->transform().root().object().GetComponentInChildren<JumpscareEffects>();
    if (!effects) Log::Warning(Where(*this) + ": the player has no JumpscareEffects; the scare plays without them");
}

void Jumpscare::OnTriggerEnter(Collider& other) {
    // A rejected collider does not use up the scare; the flag is set only after both tests pass.
    if (isPlayed || !Reacts(other)) return;
    isPlayed = true;
    if (AnimationObject) AnimationObject->Play();
    PlayAtCamera(AnimationSound, SoundVolume);
    // The seconds set how long the hard breathing lasts; the view effects run for their own fixed
    // time.
    if (effects) effects->Scare(ScareLevelSec);
}

REGISTER_COMPONENT(Jumpscare, t) {
    t.Field("AnimationObject", &Jumpscare::AnimationObject);
    t.Field("AnimationSound", &Jumpscare::AnimationSound);
    t.Field("SoundVolume", &Jumpscare::SoundVolume);
    t.Field("ScareLevelSec", &Jumpscare::ScareLevelSec);
}

}  // namespace game
