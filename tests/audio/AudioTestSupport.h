#pragma once
// Shared helpers for the audio tests: measured levels, simple clips and what
// a sound is like (brightness, tail, loudness).
#include <algorithm>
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

inline std::vector<float> Mono(const AudioClip& c) {
    if (c.channels() == 1) return c.data();
    std::vector<float> m(size_t(c.samples()));
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (c.data()[2 * i] + c.data()[2 * i + 1]);
    return m;
}

// Where the energy sits: the mean frequency weighted by a first-difference
// spectrum estimate (zero crossings are too fooled by noise).
inline float Brightness(const AudioClip& c) {
    auto m = Mono(c);
    double diff = 0, level = 0;
    for (size_t i = 1; i < m.size(); ++i) {
        diff += double(m[i] - m[i - 1]) * (m[i] - m[i - 1]);
        level += double(m[i]) * m[i];
    }
    return float(std::sqrt(diff / level) * c.frequency() / (2 * 3.14159265));
}

// Share of the energy after `seconds`.
inline float TailShare(const AudioClip& c, float seconds) {
    auto m = Mono(c);
    size_t cut = size_t(seconds * c.frequency());
    double total = 0, tail = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        total += double(m[i]) * m[i];
        if (i >= cut) tail += double(m[i]) * m[i];
    }
    return float(tail / total);
}

// The strongest 50 ms, in dB of full scale.
inline float Loudness(const AudioClip& c) {
    auto m = Mono(c);
    size_t window = size_t(0.05f * c.frequency());
    double best = 0;
    for (size_t at = 0; at + window <= m.size(); at += window / 10) {
        double e = 0;
        for (size_t i = at; i < at + window; ++i) e += double(m[i]) * m[i];
        best = std::max(best, e / double(window));
    }
    return float(10 * std::log10(best + 1e-12));
}

}  // namespace eng::test
