#pragma once
// Footstep, landing and ladder sounds chosen by the tag of the surface the
// player's capsule stands on.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/physics/CharacterCapsule.h"

namespace game {

class PlayerController;

// The sounds of one kind of ground: objects tagged groundTag.
struct footsteps {
    std::string groundTag;
    std::vector<std::shared_ptr<AudioClip>> footstep;

    static void Describe(RecordBuilder<footsteps>& b) {
        b.Field("groundTag", &footsteps::groundTag);
        b.Field("footstep", &footsteps::footstep);
    }
};

class Footsteps : public Component {
public:
    Ref<AudioSource> soundsGO;
    Ref<CharacterCapsule> controller;
    Ref<PlayerController> playerController;
    std::vector<footsteps> m_Footsteps;
    float audioVolumeCrouch = 0.1f;
    float audioVolumeWalk = 0.2f;
    float audioVolumeRun = 0.3f;
    float audioStepLengthCrouch = 0.75f;
    float audioStepLengthWalk = 0.45f;
    float audioStepLengthRun = 0.25f;
    bool step = true;
    std::string curMat;

    void OnEnable() override;
    void OnCapsuleHit(const CapsuleHit& hit) override;

    // The landing: two clips of the current surface, the second a little later.
    Routine JumpLand();
    // A clip of the second surface entry, whatever its tag.
    void PlayLadderSound();
    // Starts JumpLand as one of this component's routines (for calls by name).
    void StartJumpLand();

private:
    Routine StepSound(float volume, float length);
    void PlayRandom(const footsteps& surface, float volume);
};

}  // namespace game
