#pragma once
// What a scare does to the player: the camera shakes, the view's corners
// darken and its colours fringe for five seconds before they fade, and the
// player breathes hard for a while, then calms down.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace eng {
class AudioSource;
}  // namespace eng

namespace game {

class VignetteEffect;

class JumpscareEffects : public Component {
public:
    Ref<VignetteEffect> vignette;  // on the main camera
    Ref<SceneObject> CameraShake;  // carries the clip "CameraShake"
    float scareChromaticAberration = 0;
    float scareVignette = 0;
    float lerpScareSpeed = 0;
    float LerpSpeed = 1.0f;
    float ScareWaitSec = 0;
    float defaultVolume = 0;
    Ref<AudioSource> PlayerBreath;
    bool isFeelingBetter = false;
    bool Effects = false;

    static constexpr float kEffectSeconds = 5.0f;

    void Start() override;
    void Update() override;

    void Scare(float sec);

private:
    void Rise(float dt);
    void Settle(float dt);
    Routine Breath();
    Routine EffectsTime();
    RoutineId breath_ = 0;
    RoutineId effects_ = 0;
};

}  // namespace game
