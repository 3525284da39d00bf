#pragma once
// A zone with its own ambience: walking in fades the level's ambience out,
// swaps in the zone's clip and fades it in; walking out does the reverse.
// An entry or exit during a cross-fade is remembered and starts as soon as
// the running fade-in has ended.
#include <memory>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "game/interaction/PlayerTrigger.h"

namespace eng {
class AudioSource;
}

namespace game {

class AudioZoneTrigger : public PlayerTrigger {
public:
    float TransitionSpeed = 1.0f;  // volume units per second
    Ref<AudioSource> AmbienceSource;
    std::shared_ptr<AudioClip> TriggerAmbience;
    float TriggerAmbienceVolume = 1.0f;

    // Run-time.
    std::shared_ptr<AudioClip> DefaultClip;
    float fadeIn = 0;
    float fadeOut = 0;
    float Volume = 0;
    float ambienceVolume = 0;
    float DefaultVolume = 0;
    bool FadedOut = false;
    bool FadedIn = false;
    bool StartFadeIn = false;
    bool StartFadeOut = false;
    bool EnteredTrigger = false;
    bool Changed = false;
    bool completed = true;  // false: a cross-fade waits for the running one to end

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void FadeOutStep();
    void FadeInStep();
    // Starts the cross-fade now when faded in; otherwise remembers it. True when started.
    bool RequestCrossFade();
    void SwapClip();
    Routine CrossFade();
    // Faded in with no cross-fade under way: a new one may start at once.
    bool Idle() const { return FadedIn && !StartFadeOut && !crossFading_; }
    bool crossFading_ = false;
};

}  // namespace game
