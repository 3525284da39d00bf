/*
 * Makes sounds by arithmetic on float samples at 44.1 kHz. AddNoise, Strike and AddChirp mix into
 * a buffer that already has its length: what falls past its end is dropped, not appended. Filters,
 * resonators and wanders carry state from one sample to the next, so they must be fed in time
 * order. Randomness comes from the caller's Rng, and each draw moves it on, so reordering calls or
 * changing a buffer's length changes what follows. Room, SetLoudness, MakeLoop and the like then
 * work on the whole buffer in place.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

// Zero and negative times give 0, as a negative count cast to size_t would become huge. 0.05 s
// gives 2205 frames.
size_t Frames(float seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * kRate)); }

Buffer Silence(float seconds) { return Buffer(Frames(seconds), 0.0f); }

// Xorshift can never leave state 0, so a zero seed is replaced. The first four outputs are thrown
// away so that the seed's bits spread before use.
Rng::Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {
    for (int i = 0; i < 4; ++i) Next();
}

std::uint32_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// Keeps the top 24 bits, as many as a float holds exactly, so the largest result is
// 16777215/16777216 and 1 is never reached.
float Rng::Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
float Rng::Bipolar() { return Uniform() * 2.0f - 1.0f; }

// Replaces only the coefficients and leaves z1_ and z2_ alone, so a running filter can be retuned
// without losing its memory. The frequency is held between 10 Hz and 19845 Hz, below half the
// sample rate. gainDb matters only to the peak and shelf types.
void Biquad::Set(Type type, float frequency, float q, float gainDb) {
    float f = std::clamp(frequency, 10.0f, kRate * 0.45f);
    float w = kTwoPi * f / kRate;
    float cw = std::cos(w), sw = std::sin(w);
    float alpha = sw / (2.0f * std::max(q, 0.05f));
    // Dividing by 40 rather than 20 gives the square root of the gain, which the formulas apply
    // twice: 6 dB makes A about 1.41, and a peak then reaches A * A, about 2.
    float A = std::pow(10.0f, gainDb / 40.0f);
    float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case Type::BandPass:  // peak gain 1
            b0 = alpha; b1 = 0; b2 = -alpha;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case Type::Peak:
            b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A;
            a0 = 1 + alpha / A; a1 = -2 * cw; a2 = 1 - alpha / A;
            break;
        case Type::LowShelf: {
            float s = 2 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) - (A - 1) * cw + s); b1 = 2 * A * ((A - 1) - (A + 1) * cw);
            b2 = A * ((A + 1) - (A - 1) * cw - s);
            a0 = (A + 1) + (A - 1) * cw + s; a1 = -2 * ((A - 1) + (A + 1) * cw); a2 = (A + 1) + (A - 1) * cw - s;
            break;
        }
        case Type::HighShelf: {
            float s = 2 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) + (A - 1) * cw + s); b1 = -2 * A * ((A - 1) + (A + 1) * cw);
            b2 = A * ((A + 1) + (A - 1) * cw - s);
            a0 = (A + 1) - (A - 1) * cw + s; a1 = 2 * ((A - 1) - (A + 1) * cw); a2 = (A + 1) - (A - 1) * cw - s;
            break;
        }
    }
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

float Biquad::Process(float x) {
    // Transposed direct form II.
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

void Biquad::Run(Buffer& buffer) {
    for (float& s : buffer) s = Process(s);
}

Resonator::Resonator(float frequency, float decay) {
    float f = std::clamp(frequency, 10.0f, kRate * 0.45f);
    float w = kTwoPi * f / kRate;
    // The pole radius: multiplied in once per sample, it reaches 1/e after decay * kRate samples.
    // A decay of 0.1 s is 4410 samples and r is about 0.99977. Staying below 1 is what makes the
    // ring die away.
    float r = std::exp(-1.0f / (std::max(decay, 1e-4f) * kRate));
    a1_ = 2.0f * r * std::cos(w);
    a2_ = -r * r;
    // The bare recursion answers an impulse with a peak near 1 / sin(w), so this factor brings low
    // and high modes to the same amplitude.
    scale_ = std::sin(w);
}

float Resonator::Process(float x) {
    float y = a1_ * y1_ + a2_ * y2_ + x * scale_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// Keeps a pointer to the generator, which must outlive the Wander and is shared with its other
// users.
Wander::Wander(Rng& rng, float rate) : rng_(&rng), step_(rate / kRate), from_(rng.Bipolar()), to_(rng.Bipolar()) {}

float Wander::Next() {
    phase_ += step_;
    if (phase_ >= 1.0f) {
        phase_ -= 1.0f;
        from_ = to_;
        to_ = rng_->Bipolar();
    }
    // Smoothstep has zero slope at both ends, so successive segments join without a kink.
    float s = phase_ * phase_ * (3.0f - 2.0f * phase_);
    return from_ + (to_ - from_) * s;
}

float AttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    // With an attack of 0 this test fails at once, so there is no division by zero and the
    // envelope starts at 1. Window relies on the same order of tests.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / std::max(decay, 1e-4f));
}

// Each stage subtracts its length from t, so the next one counts from its own start. With attack
// 0.05, hold 0.5 and release 0.3, t = 0.7 leaves 0.15, halfway through the release, and gives 0.5.
float Window(float t, float attack, float hold, float release) {
    if (t < 0) return 0;
    if (t < attack) return 0.5f - 0.5f * std::cos(kPi * t / attack);
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    if (t < release) return 0.5f + 0.5f * std::cos(kPi * t / release);
    return 0;
}

float SoftClip(float x) { return std::tanh(x); }

void AddNoise(Buffer& out, float start, float duration, float level, float attack, float decay, Biquad* filter,
              Rng& rng) {
    size_t s0 = Frames(start);
    size_t n = Frames(duration);
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float x = rng.Bipolar();
        if (filter) x = filter->Process(x);
        // Ends with a short fade, never with a cut a listener could hear.
        float fade = std::min(1.0f, (duration - t) / std::min(0.01f, 0.25f * duration));
        out[s0 + i] += x * level * AttackDecay(t, attack, decay) * fade;
    }
}

void Strike(Buffer& out, float start, const std::vector<Mode>& modes, float level, float hardness, Rng& rng,
            float detune) {
    hardness = std::clamp(hardness, 0.0f, 1.0f);
    // A raised-cosine knock of unit area: the softer the strike, the longer
    // the knock and the less it excites high modes. A little noise roughens it.
    size_t width = std::max<size_t>(2, Frames(0.004f - 0.0036f * hardness));
    Buffer excite(width);
    float area = 0;
    for (size_t i = 0; i < width; ++i) {
        excite[i] = 0.5f - 0.5f * std::cos(kTwoPi * static_cast<float>(i) / static_cast<float>(width));
        area += excite[i];
    }
    float roughness = 0.6f / std::sqrt(static_cast<float>(width));
    for (size_t i = 0; i < width; ++i) excite[i] = excite[i] / area + roughness * rng.Bipolar() / std::sqrt(area);
    size_t s0 = Frames(start);
    for (const auto& m : modes) {
        // The draw happens even when detune is 0, so turning detune on does not shift later random
        // values.
        float f = m.frequency * (1.0f + detune * rng.Bipolar());
        Resonator res(f, m.decay);
        // After seven decay times the ring is at e^-7, about -61 dB, so stopping there leaves no
        // audible step.
        size_t n = Frames(m.decay * 7.0f);
        for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
            out[s0 + i] += res.Process(i < width ? excite[i] : 0.0f) * m.level * level;
        }
    }
}

void AddChirp(Buffer& out, float start, float duration, float f0, float f1, float level, float attack,
              float decay) {
    size_t s0 = Frames(start);
    size_t n = Frames(duration);
    float phase = 0;
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Equal times give equal frequency ratios: from 800 to 200 Hz the halfway point is 400 Hz.
        // Both ends must be above zero.
        float f = f0 * std::pow(f1 / f0, t / duration);
        // The phase is summed step by step because sin(kTwoPi * f * t) would jump as f changes.
        phase += kTwoPi * f / kRate;
        float fade = std::min(1.0f, (duration - t) / 0.004f);
        out[s0 + i] += std::sin(phase) * level * AttackDecay(t, attack, decay) * fade;
    }
}

namespace {
// A delay line that feeds its output back through a one-pole low-pass, so each round trip loses
// more treble. Damping 0 leaves the echo bright; damping 1 keeps store_ at 0 and leaves a single
// echo.
class Comb {
public:
    Comb(size_t length, float feedback, float damping) : line_(std::max<size_t>(length, 1)), fb_(feedback), damp_(damping) {}
    float Process(float x) {
        float y = line_[pos_];
        store_ = y * (1 - damp_) + store_ * damp_;
        line_[pos_] = x + store_ * fb_;
        pos_ = (pos_ + 1) % line_.size();
        return y;
    }

private:
    Buffer line_;
    size_t pos_ = 0;
    float fb_, damp_, store_ = 0;
};

// Smears the comb echoes into a denser tail. The stored sample returns at half strength on each
// pass, so it dies out.
class AllPass {
public:
    explicit AllPass(size_t length) : line_(std::max<size_t>(length, 1)) {}
    float Process(float x) {
        float b = line_[pos_];
        float y = -x + b;
        line_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % line_.size();
        return y;
    }

private:
    Buffer line_;
    size_t pos_ = 0;
};
}  // namespace

// Treats the buffer as one mono stream. The dry sound stays at full level and the wet part is
// added to it; the zeros appended first give the echoes room to ring out.
void Room(Buffer& buffer, float size, float damping, float wet, float tail) {
    buffer.resize(buffer.size() + Frames(tail), 0.0f);
    size = std::clamp(size, 0.0f, 1.0f);
    const size_t combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const size_t passLengths[] = {556, 441, 341, 225};
    float scale = 0.35f + 0.65f * size;
    // Runs from 0.7 to 0.98. The clamp on size keeps it below 1, without which the combs would
    // grow instead of decay. Size 0.5 gives 0.84 and a longest comb of 1091 frames, about 25 ms.
    float feedback = 0.7f + 0.28f * size;
    std::vector<Comb> combs;
    for (size_t len : combLengths) combs.emplace_back(static_cast<size_t>(len * scale), feedback, damping);
    std::vector<AllPass> passes;
    for (size_t len : passLengths) passes.emplace_back(static_cast<size_t>(len * scale));
    for (float& s : buffer) {
        float in = s * 0.015f;
        float acc = 0;
        for (auto& c : combs) acc += c.Process(in);
        for (auto& p : passes) acc = p.Process(acc);
        s = s + acc * wet;
    }
}

void Normalize(Buffer& buffer, float peak) {
    float top = 0;
    for (float s : buffer) top = std::max(top, std::fabs(s));
    // A silent buffer is left as it is, since the gain would divide by zero.
    if (top < 1e-9f) return;
    float g = peak / top;
    for (float& s : buffer) s *= g;
}

float Loudness(const Buffer& buffer, int channels) {
    channels = std::max(channels, 1);
    size_t frames = buffer.size() / static_cast<size_t>(channels);
    if (frames == 0) return -120.0f;
    // Squared mono signal, then the best 50 ms window on a 5 ms hop.
    std::vector<double> energy(frames + 1, 0.0);
    for (size_t f = 0; f < frames; ++f) {
        double m = 0;
        for (int c = 0; c < channels; ++c) m += buffer[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        m /= channels;
        energy[f + 1] = energy[f] + m * m;
    }
    // A sound shorter than 50 ms is judged over its own length, so a brief click is not diluted by
    // silence.
    size_t window = std::min(frames, Frames(0.05f));
    size_t hop = std::max<size_t>(1, Frames(0.005f));
    double best = 0;
    for (size_t s = 0; s + window <= frames; s += hop) {
        best = std::max(best, (energy[s + window] - energy[s]) / static_cast<double>(window));
    }
    return static_cast<float>(10.0 * std::log10(best + 1e-12));
}

void SetLoudness(Buffer& buffer, int channels, float targetDb, float ceiling) {
    float now = Loudness(buffer, channels);
    // Near silence is left alone; the gain to reach the target would only blow up its residue.
    if (now < -100.0f) return;
    float gain = std::pow(10.0f, (targetDb - now) / 20.0f);
    const float knee = 0.6f * ceiling;
    for (float& s : buffer) {
        float x = s * gain;
        float a = std::fabs(x);
        // The curve leaves the knee with slope 1, so there is no corner, and it approaches the
        // ceiling. With the ceiling at 0.97 the knee is 0.582 and a peak of 1.0 becomes about
        // 0.89.
        if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        s = std::copysign(a, x);
    }
}

void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut) {
    size_t in = std::min(Frames(fadeIn), buffer.size());
    size_t out = std::min(Frames(fadeOut), buffer.size());
    for (size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void MakeLoop(Buffer& buffer, float seconds) {
    // At most half the buffer, so that the head and the folded tail do not overlap.
    size_t n = std::min(Frames(seconds), buffer.size() / 2);
    if (n == 0) return;
    size_t keep = buffer.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        float fadeIn = std::sin(0.5f * kPi * t);
        float fadeOut = std::cos(0.5f * kPi * t);
        // The loop's first sample is almost purely the old sample at keep, the one that followed
        // the last sample kept, so the jump back continues the sound. Folding 0.5 s of a 3 s
        // buffer leaves 2.5 s.
        buffer[i] = buffer[i] * fadeIn + buffer[keep + i] * fadeOut;
    }
    buffer.resize(keep);
}

void TrimTail(Buffer& buffer, float threshold) {
    size_t end = buffer.size();
    while (end > 0 && std::fabs(buffer[end - 1]) < threshold) --end;
    // The cut may fall on a sample at the threshold, so the last 10 ms ramp to zero. A buffer that
    // is quiet throughout ends up empty.
    size_t fade = std::min(Frames(0.01f), end);
    buffer.resize(end);
    for (size_t i = 0; i < fade; ++i) buffer[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// XOR before multiply makes byte order count, and overflow wraps modulo 2^64. The unsigned cast
// gives bytes above 127 the same value whether or not char is signed.
std::uint64_t Hash(const char* text, size_t length) {
    std::uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < length; ++i) {
        h ^= static_cast<unsigned char>(text[i]);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace eng::synth
