#pragma once
// Small building blocks for the generated sounds: a seeded random source,
// filters, resonators, envelopes and a room. Every generator is deterministic
// for a given seed, so a generated clip is the same on every run and machine.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Buffer = std::vector<float>;

std::size_t Frames(float seconds);
Buffer Silence(float seconds);

// xorshift64*: fast, small, the same everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint32_t Next();
    float Uniform();                  // [0, 1)
    float Range(float lo, float hi);  // [lo, hi)
    float Bipolar();                  // [-1, 1)
    bool Chance(float p) { return Uniform() < p; }

private:
    std::uint64_t state_;
};

// RBJ biquad.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };
    Biquad() = default;
    Biquad(Type type, float frequency, float q, float gainDb = 0.0f) { Set(type, frequency, q, gainDb); }
    void Set(Type type, float frequency, float q, float gainDb = 0.0f);
    float Process(float x);
    void Run(Buffer& buffer);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// Two-pole resonator: rings at `frequency`, dying to 1/e in `decay` seconds.
// An impulse of 1 gives a ring of amplitude 1.
class Resonator {
public:
    Resonator(float frequency, float decay);
    float Process(float x);

private:
    float a1_, a2_, scale_;
    float y1_ = 0, y2_ = 0;
};

// A mode of a struck body: frequency, decay time, relative level.
struct Mode {
    float frequency;
    float decay;
    float level;
};

// Smooth random wander in [-1, 1], changing about `rate` times a second.
class Wander {
public:
    Wander(Rng& rng, float rate);
    float Next();

private:
    Rng* rng_;
    float step_, phase_ = 0, from_, to_;
};

// Envelopes, `t` in seconds from the onset.
float AttackDecay(float t, float attack, float decay);
float Window(float t, float attack, float hold, float release);

float SoftClip(float x);

// Adds a burst of white noise through an optional filter, shaped by an
// attack / exponential decay envelope.
void AddNoise(Buffer& out, float start, float duration, float level, float attack, float decay, Biquad* filter,
              Rng& rng);
// Strikes a body: a short excitation (brighter when `hardness` is near 1)
// rings the given modes.
void Strike(Buffer& out, float start, const std::vector<Mode>& modes, float level, float hardness, Rng& rng,
            float detune = 0.0f);
// A sine whose frequency glides exponentially from f0 to f1 under an envelope.
void AddChirp(Buffer& out, float start, float duration, float f0, float f1, float level, float attack,
              float decay);

// Small room: damped feedback combs and all-passes (Schroeder / Freeverb style).
void Room(Buffer& buffer, float size, float damping, float wet, float tail = 0.0f);

void Normalize(Buffer& buffer, float peak);
// Loudness as a listener judges a short sound: the strongest 50 ms, in dB
// of full scale. Interleaved channels are averaged.
float Loudness(const Buffer& buffer, int channels);
// Scales to a loudness; peaks that would pass `ceiling` are rounded off
// softly instead of clipped.
void SetLoudness(Buffer& buffer, int channels, float targetDb, float ceiling = 0.97f);
void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut);
// Folds the last `seconds` into the start with an equal-power cross-fade, so
// the buffer repeats without a seam; the buffer gets that much shorter.
void MakeLoop(Buffer& buffer, float seconds);
// Drops silent samples at the end (below `threshold`), keeping a short fade.
void TrimTail(Buffer& buffer, float threshold);

std::uint64_t Hash(const char* text, std::size_t length);

}  // namespace eng::synth
