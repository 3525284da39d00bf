/*
 * Holds the key frames of one number and evaluates between them. The constructor removes or
 * repairs damaged keys and sorts the rest, which the binary search in Evaluate relies on.
 * AutoTangents overwrites the tangents of every key and affects only smooth curves.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode) : keys_(std::move(keys)), mode_(mode) {
    // Damaged keys are dropped; the rest are put in time order.
    std::erase_if(keys_, [](const Keyframe& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
    for (Keyframe& k : keys_) {
        if (!std::isfinite(k.inTangent)) k.inTangent = 0;
        if (!std::isfinite(k.outTangent)) k.outTangent = 0;
    }
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AutoTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0;
        if (n > 1) {
            // End keys use themselves as the missing neighbour: values 0, 2, 2 at times 0, 1, 2
            // give slopes 2, 1, 0.
            const Keyframe& a = keys_[i == 0 ? 0 : i - 1];
            const Keyframe& b = keys_[i + 1 < n ? i + 1 : n - 1];
            const float dt = b.time - a.time;
            slope = dt > 0 ? (b.value - a.value) / dt : 0;
        }
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!std::isfinite(time)) time = 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The end checks above guarantee a key on both sides of `time`.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float u = (time - a.time) / dt;
    switch (mode_) {
        case CurveInterpolation::Step: return a.value;
        case CurveInterpolation::Linear: return a.value + (b.value - a.value) * u;
        case CurveInterpolation::Smooth: {
            // Cubic Hermite weights. Tangents are in value per second, so they are scaled by dt to
            // fit the 0 to 1 span.
            const float u2 = u * u, u3 = u2 * u;
            const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
            const float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
            return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
        }
    }
    return a.value;
}

}  // namespace eng
