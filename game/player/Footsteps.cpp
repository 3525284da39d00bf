/*
 * Turns capsule contacts into footstep sounds. OnCapsuleHit stores the touched object's tag in
 * curMat, checks stance, speed and slope, and starts StepSound, which plays a random clip and
 * closes the step gate until the stride time has passed. Landing and ladder sounds skip that gate
 * but go through the same PlayRandom and the same audio source.
 */
#include "game/player/Footsteps.h"

#include "game/player/PlayerController.h"
#include "game/player/PlayerRandom.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleHit.h"

namespace game {
namespace {
constexpr float kSpeedSlack = 0.01f;
}

void Footsteps::OnEnable() {
    // Opens the gate again in case a step routine was cut off during its wait and left it closed.
    step = true;
    controller = GetComponent<CharacterCapsule>();
    playerController = GetComponent<PlayerController>();
}

void Footsteps::OnCapsuleHit(const CapsuleHit& hit) {
    // Components added after this one are picked up on the first contact.
    if (!controller) controller = GetComponent<CharacterCapsule>();
    if (!playerController) playerController = GetComponent<PlayerController>();
    if (!controller || !playerController) return;
    const float s = glm::length(controller->velocity());
    // Updated before the checks below because JumpLand needs the surface even when no step is due.
    // A contact without an object keeps the last tag.
    if (SceneObject* touched = hit.gameObject()) curMat = touched->tag;
    const PlayerController& pc = *playerController;
    // For a unit normal, y above 0.3 means a slope of up to about 72 degrees, so walls start no
    // steps.
    if (pc.state == PlayerController::Prone || !step || !controller->isGrounded() || hit.normal.y <= 0.3f) return;
    // The measured speed of a capsule moving at exactly walkSpeed wobbles by a
    // few millionths around it; a speed within the slack counts as the limit.
    const float crouch = static_cast<float>(pc.crouchSpeed) - kSpeedSlack;
    // With crouchSpeed 2, walkSpeed 4 and runSpeed 8, crouched steps need 1.99 up to just under
    // 3.99, walking needs at least 3.99, and running needs more than 3.99 and at most 8.01.
    const float walk = static_cast<float>(pc.walkSpeed) - kSpeedSlack;
    const float run = static_cast<float>(pc.runSpeed) + kSpeedSlack;
    for (const footsteps& surface : m_Footsteps) {
        if (surface.groundTag != curMat) continue;
        if (pc.state != PlayerController::Standing) {
            if (crouch <= s && s < walk) StartRoutine(StepSound(audioVolumeCrouch, audioStepLengthCrouch));
        } else if (!pc.run) {
            if (s >= walk) StartRoutine(StepSound(audioVolumeWalk, audioStepLengthWalk));
        } else if (walk < s && s <= run) {
            StartRoutine(StepSound(audioVolumeRun, audioStepLengthRun));
        }
    }
}

Routine Footsteps::StepSound(float volume, float length) {
    // By index: the list may be edited while the routine waits.
    for (size_t i = 0; i < m_Footsteps.size(); ++i) {
        if (m_Footsteps[i].groundTag != curMat) continue;
        // Contacts can arrive far more often than strides, so the gate stays shut for the whole
        // wait: 0.45 seconds at the default walk.
        step = false;
        PlayRandom(m_Footsteps[i], volume);
        co_await Wait::Seconds(length);
        step = true;
    }
}

Routine Footsteps::JumpLand() {
    if (!soundsGO || !soundsGO->enabled()) co_return;
    for (size_t i = 0; i < m_Footsteps.size(); ++i) {
        if (m_Footsteps[i].groundTag != curMat) continue;
        PlayRandom(m_Footsteps[i], 0.5f);
        co_await Wait::Seconds(0.12f);
        // The list may have shrunk during the wait, so the index is checked again before use.
        if (i < m_Footsteps.size()) PlayRandom(m_Footsteps[i], 0.4f);
    }
}

void Footsteps::StartJumpLand() { StartRoutine(JumpLand()); }

void Footsteps::PlayLadderSound() {
    if (m_Footsteps.size() < 2) return;
    PlayRandom(m_Footsteps[1], audioVolumeWalk);
}

void Footsteps::PlayRandom(const footsteps& surface, float volume) {
    if (!soundsGO || surface.footstep.empty()) return;
    // The empty check above has to come first, since an empty list has no index to draw.
    const auto& clip = surface.footstep[PlayerRandom::Index(static_cast<int>(surface.footstep.size()))];
    if (!clip) return;
    soundsGO->clip = clip;
    soundsGO->volume = volume;
    soundsGO->Play();
}

REGISTER_COMPONENT(Footsteps, t) {
    t.Field("soundsGO", &Footsteps::soundsGO);
    t.Field("m_Footsteps", &Footsteps::m_Footsteps);
    t.Field("audioVolumeCrouch", &Footsteps::audioVolumeCrouch);
    t.Field("audioVolumeWalk", &Footsteps::audioVolumeWalk);
    t.Field("audioVolumeRun", &Footsteps::audioVolumeRun);
    t.Field("audioStepLengthCrouch", &Footsteps::audioStepLengthCrouch);
    t.Field("audioStepLengthWalk", &Footsteps::audioStepLengthWalk);
    t.Field("audioStepLengthRun", &Footsteps::audioStepLengthRun);
    // The name leads to the wrapper, so callers by name need not handle the Routine that JumpLand
    // returns.
    t.Operation("JumpLand", &Footsteps::StartJumpLand);
    t.Operation("PlayLadderSound", &Footsteps::PlayLadderSound);
}

}  // namespace game
