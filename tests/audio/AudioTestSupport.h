#pragma once
// Shared helpers for the audio tests: measured levels and simple clips.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng::test {

inline float Rms(const std::vector<float>& s, size_t offset = 0, size_t stride = 1) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = offset; i < s.size(); i += stride, ++n) sum += double(s[i]) * s[i];
    return n ? float(std::sqrt(sum / double(n))) : 0.0f;
}

inline float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// A steady mono sine, easy to measure through the mixer.
inline std::shared_ptr<AudioClip> Sine(const std::string& name, float seconds, float hz = 440.0f,
                                       int rate = 48000, float level = 0.5f) {
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(2.0f * 3.14159265f * hz * float(i) / float(rate));
    return AudioClip::FromSamples(name, rate, 1, std::move(s));
}

}  // namespace eng::test
