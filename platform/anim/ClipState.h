#pragma once
// One clip inside a clip player: where it is, how fast it runs, how much it
// counts in the blend, and whether it plays.
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/WrapMode.h"

namespace eng {

struct ClipState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0;       // seconds since it started; keeps growing past the end when looping
    float speed = 1;
    float weight = 0;
    bool enabled = false; // playing
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's, then the player's

    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }

    // Cross-fade bookkeeping.
    float fadeTarget = 0;
    float fadeRate = 0;  // weight per second; 0 = not fading
};

}  // namespace eng
