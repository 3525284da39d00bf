/*
 * Runs the player's side of a scare with two timers and a per-frame blend. Scare starts the Breath
 * and EffectsTime routines, which only flip the flags isFeelingBetter and Effects when their waits
 * end. Update reads those flags every frame to fade the breathing out and to move the vignette
 * towards its scare values or back to rest.
 */
#include "game/interaction/JumpscareEffects.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "game/player/VignetteEffect.h"

namespace game {

void JumpscareEffects::Start() {
    const Camera* cam = Camera::main();
    // References set in the level data win; the lookups here and below only fill empty ones.
    if (!vignette && cam) vignette = cam->GetComponent<VignetteEffect>();
    if (!CameraShake && cam)
        if (Transform* first = cam->transform().root().GetChild(0)) CameraShake = &first->object();
    // The breath source is found by position: the second child of the root, then that object's
    // second child. Reordering those children breaks the lookup.
    if (!PlayerBreath)
        if (Transform* second = transform().root().GetChild(1))
            if (Transform* inner = second->GetChild(1)) PlayerBreath = inner->object().GetComponent<AudioSource>();
    // Kept because the fade in Update lowers the source's volume; Breath restores it from here for
    // the next scare.
    if (PlayerBreath) defaultVolume = PlayerBreath->volume;
}

void JumpscareEffects::Scare(float sec) {
    if (CameraShake)
        if (auto* shake = CameraShake->GetComponent<ClipPlayer>()) shake->Play("CameraShake");
    ScareWaitSec = sec;
    Effects = true;
    // A new scare restarts both timers. A routine left over from an earlier scare would otherwise
    // end the new effects or breathing too soon. An id of 0 means none is running.
    if (breath_) StopRoutine(breath_);
    if (effects_) StopRoutine(effects_);
    breath_ = StartRoutine(Breath());
    effects_ = StartRoutine(EffectsTime());
}

Routine JumpscareEffects::Breath() {
    // Ends a fade still going from the last scare, which would otherwise pull the restored volume
    // down again.
    isFeelingBetter = false;
    if (PlayerBreath) {
        PlayerBreath->volume = defaultVolume;
        PlayerBreath->Play();
    }
    co_await Wait::Seconds(ScareWaitSec);
    isFeelingBetter = true;
    breath_ = 0;
}

Routine JumpscareEffects::EffectsTime() {
    co_await Wait::Seconds(kEffectSeconds);
    Effects = false;
    effects_ = 0;
}

void JumpscareEffects::Update() {
    const float dt = Time::deltaTime();
    if (isFeelingBetter && PlayerBreath) {
        if (PlayerBreath->volume > 0.01f) {
            // Each frame takes off a share of what is left: at LerpSpeed 1 and a frame of 0.02 s,
            // 0.5 becomes 0.49. Such a blend only creeps towards 0, so the 0.01 limit above
            // decides when the source stops.
            PlayerBreath->volume = Mathf::Lerp(PlayerBreath->volume, 0.0f, LerpSpeed * dt);
        } else {
            PlayerBreath->Stop();
            isFeelingBetter = false;
        }
    }
    if (!vignette) return;
    if (Effects)
        Rise(dt);
    else
        Settle(dt);
}

// The rise blends by the speed plus the frame time, so it takes a few frames.
void JumpscareEffects::Rise(float dt) {
    VignetteEffect& v = *vignette;
    // With lerpScareSpeed 0.1 and a frame of 0.02 s the blend is 0.12, so a value climbing from 0
    // to 1 reads 0.12, then about 0.226. A value already above its target is left alone.
    if (v.chromaticAberration <= scareChromaticAberration)
        v.chromaticAberration = Mathf::Lerp(v.chromaticAberration, scareChromaticAberration, lerpScareSpeed + dt);
    if (v.intensity <= scareVignette) v.intensity = Mathf::Lerp(v.intensity, scareVignette, lerpScareSpeed + dt);
}

// The fade is slow and snaps off near the end, so outside a scare both stay at 0.
void JumpscareEffects::Settle(float dt) {
    VignetteEffect& v = *vignette;
    const float blend = lerpScareSpeed * dt;
    // The blend aims at 0.2 but is cut off at 0.21, because it would only creep towards its
    // target; from just under 0.21 the fringe drops straight to 0.
    if (v.chromaticAberration >= 0.21f)
        v.chromaticAberration = Mathf::Lerp(v.chromaticAberration, 0.2f, blend);
    else
        v.chromaticAberration = 0;
    if (v.intensity >= 0.01f)
        v.intensity = Mathf::Lerp(v.intensity, 0.0f, blend);
    else
        v.intensity = 0;
}

REGISTER_COMPONENT(JumpscareEffects, t) {
    t.Field("vignette", &JumpscareEffects::vignette);
    t.Field("CameraShake", &JumpscareEffects::CameraShake);
    t.Field("scareChromaticAberration", &JumpscareEffects::scareChromaticAberration);
    t.Field("scareVignette", &JumpscareEffects::scareVignette);
    t.Field("lerpScareSpeed", &JumpscareEffects::lerpScareSpeed);
    t.Field("LerpSpeed", &JumpscareEffects::LerpSpeed);
    t.Field("PlayerBreath", &JumpscareEffects::PlayerBreath);
    t.Operation("Scare", &JumpscareEffects::Scare);
}

}  // namespace game
