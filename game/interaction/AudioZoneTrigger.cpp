/*
 * Trigger events ask for a cross-fade, the CrossFade routine orders its stages, and Update moves
 * the volume a step per frame. The two sides talk through flags: the routine raises StartFadeOut,
 * waits for FadedOut, swaps the clip and raises StartFadeIn. A request made meanwhile is kept in
 * completed and launched by Update once Idle() holds again.
 */
#include "game/interaction/AudioZoneTrigger.h"

#include <algorithm>

#include "game/interaction/InteractionSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void AudioZoneTrigger::Start() {
    PlayerTrigger::Start();
    if (inert_) return;
    if (!AmbienceSource) {
        Log::Error(Where(*this) + " has no ambience source to fade; it does nothing");
        inert_ = true;
        return;
    }
    FadedIn = true;
    // The level's own volume and clip are kept here, since SwapClip needs them to undo the zone's
    // ambience.
    DefaultVolume = AmbienceSource->volume;
    DefaultClip = AmbienceSource->clip;
    Volume = ambienceVolume = DefaultVolume;
}

void AudioZoneTrigger::Update() {
    if (inert_) return;
    if (StartFadeOut && !FadedOut) FadeOutStep();
    if (StartFadeIn && !FadedIn) FadeInStep();
    if (!completed && Idle()) {
        completed = true;
        StartRoutine(CrossFade());
    }
    // Volume is written to the source every frame, so a volume set on the source from elsewhere
    // does not last.
    if (AmbienceSource) AmbienceSource->volume = Volume;
}

// The fades stop at silence and at the zone's volume: a step never leaves
// the source with a negative volume or louder than asked for.
void AudioZoneTrigger::FadeOutStep() {
    if (fadeOut > 0) {
        fadeOut = std::max(0.0f, fadeOut - Time::deltaTime() * TransitionSpeed);
        Volume = fadeOut;
    }
    // A fade that starts from volume 0 skips the step above and ends here at once, so the routine
    // cannot wait forever.
    if (fadeOut <= 0 && Volume <= 0) {
        FadedOut = true;
        FadedIn = false;
        StartFadeOut = false;
    }
}

void AudioZoneTrigger::FadeInStep() {
    if (fadeIn >= 0) {
        // With a target of 0.8, a value of 0.79 and a step of 0.02, the result is 0.8, which also
        // meets the end test below.
        fadeIn = std::min(ambienceVolume, fadeIn + Time::deltaTime() * TransitionSpeed);
        Volume = fadeIn;
    }
    if (Volume >= ambienceVolume) {
        FadedIn = true;
        FadedOut = false;
        StartFadeIn = false;
    }
}

Routine AudioZoneTrigger::CrossFade() {
    crossFading_ = true;
    StartFadeOut = true;
    // The fade starts from the current target volume: from 0.75 at a TransitionSpeed of 1 it lasts
    // 0.75 seconds.
    fadeOut = ambienceVolume;
    co_await Wait::Until([this] { return FadedOut; });
    SwapClip();
    if (AmbienceSource) AmbienceSource->Play();
    fadeIn = 0;
    StartFadeIn = true;
    crossFading_ = false;
}

// Changed tells which clip is playing, and each call flips it. ambienceVolume changes along with
// the clip, as it is the goal of the coming fade-in and the start of the next fade-out.
void AudioZoneTrigger::SwapClip() {
    if (!AmbienceSource) return;
    if (Changed) {
        AmbienceSource->clip = DefaultClip;
        ambienceVolume = DefaultVolume;
        Changed = false;
    } else {
        AmbienceSource->clip = TriggerAmbience;
        ambienceVolume = TriggerAmbienceVolume;
        Changed = true;
    }
}

bool AudioZoneTrigger::RequestCrossFade() {
    if (!TriggerAmbience) return false;
    if (!Idle()) {
        // Remembered until the running cross-fade has faded in. Two requests
        // in that time (out and back in) cancel: the zone already sounds right.
        completed = !completed;
        return false;
    }
    completed = true;
    StartRoutine(CrossFade());
    return true;
}

void AudioZoneTrigger::OnTriggerEnter(Collider& other) {
    if (!Reacts(other)) return;
    EnteredTrigger = true;
    RequestCrossFade();
}

void AudioZoneTrigger::OnTriggerExit(Collider& other) {
    // Cross-fades carry no direction, they only toggle, so an exit without an entry before it
    // would bring the zone's ambience in.
    if (!Reacts(other) || !EnteredTrigger) return;
    if (RequestCrossFade()) EnteredTrigger = false;
}

REGISTER_COMPONENT(AudioZoneTrigger, t) {
    t.Field("TransitionSpeed", &AudioZoneTrigger::TransitionSpeed);
    t.Field("AmbienceSource", &AudioZoneTrigger::AmbienceSource);
    t.Field("TriggerAmbience", &AudioZoneTrigger::TriggerAmbience);
    t.Field("TriggerAmbienceVolume", &AudioZoneTrigger::TriggerAmbienceVolume);
}

}  // namespace game
