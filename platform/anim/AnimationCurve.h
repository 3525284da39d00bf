#pragma once
// One animated number over time, from key frames.
#include <vector>

namespace eng {

enum class CurveInterpolation {
    Linear,  // straight lines between keys
    Smooth,  // cubic through the keys (tangents given or worked out)
    Step,    // each key holds until the next (on/off states)
};

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode);

    // Before the first key the first value holds, after the last the last.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    CurveInterpolation interpolation() const { return mode_; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    bool empty() const { return keys_.empty(); }

    // Tangents that pass smoothly through each key (the slope between its
    // neighbours), for smooth curves written without tangents.
    void AutoTangents();

private:
    std::vector<Keyframe> keys_;
    CurveInterpolation mode_ = CurveInterpolation::Linear;
};

}  // namespace eng
