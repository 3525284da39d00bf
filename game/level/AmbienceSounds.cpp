// Beds of sound under a level: wind round the house and a low drone that
// never resolves. Both are stereo and loop without a seam; the jump-scare
// sting rides on top of them.
#include <algorithm>
#include <cmath>

#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;

namespace {

using T = Biquad::Type;

// The left channel sets the length: a shorter right one is filled up with silence and a longer one
// is cut. Frame i lands at 2i and 2i + 1, so frame 3 fills samples 6 and 7.
Generated Interleave(const Buffer& left, const Buffer& right) {
    Generated g;
    g.channels = 2;
    g.samples.resize(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        g.samples[2 * i] = left[i];
        g.samples[2 * i + 1] = i < right.size() ? right[i] : 0.0f;
    }
    return g;
}

void NormalizePair(Buffer& a, Buffer& b, float peak) {
    float top = 0;
    for (float s : a) top = std::max(top, std::fabs(s));
    for (float s : b) top = std::max(top, std::fabs(s));
    // A silent pair stays as it is; the division below would blow up on a peak of zero.
    if (top < 1e-9f) return;
    for (float& s : a) s *= peak / top;
    for (float& s : b) s *= peak / top;
}

constexpr float kWindSeconds = 8.0f;
constexpr float kDroneSeconds = 12.0f;
// Each channel is rendered this much longer than its loop, and MakeLoop must be given the same
// length to fold away.
constexpr float kAmbienceSeam = 1.0f;

Buffer WindChannel(Rng& rng, Wander& gusts) {
    Buffer out = Silence(kWindSeconds + kAmbienceSeam);
    Biquad body(T::LowPass, 1400, 0.5f);
    Biquad howl, whistle;
    Wander howlPitch(rng, 0.35f), whistlePitch(rng, 0.3f), flutter(rng, 3.0f), own(rng, 0.4f);
    float brown = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The wanderers run every sample; the filters follow every 32.
        float hp = howlPitch.Next(), wp = whistlePitch.Next();
        // The first pass, at i = 0, also gives howl and whistle their first settings, before
        // either processes a sample.
        if (i % 32 == 0) {
            // The wander moves the pitch in octaves, so equal swings up and down sound equally
            // wide: hp = 1 gives about 936 Hz, hp = -1 about 154 Hz.
            howl.Set(T::BandPass, 380 * std::pow(2.0f, 1.3f * hp), 7.0f);
            whistle.Set(T::BandPass, 1100 * std::pow(2.0f, 0.7f * wp), 9.0f);
        }
        float white = rng.Bipolar();
        // Noise summed up into a rumble; the 0.995 leak pulls it back to zero, or the sum would
        // drift without bound.
        brown = 0.995f * brown + 0.05f * white;
        float g = 0.6f + 0.3f * gusts.Next() + 0.12f * own.Next();
        // The floor has to come before the squaring: a g of -0.5 would otherwise square to 0.25
        // and turn a deep lull into a gust.
        g = std::max(0.25f, g);
        float gust = g * g * 1.5f * (0.9f + 0.1f * flutter.Next());
        float bed = body.Process(white) * 0.2f + brown * 0.25f;
        // The whistle takes gust twice: at half the gust the bed and the howl drop to a half, the
        // whistle to a quarter.
        out[i] = (bed + howl.Process(white) * 4.0f + whistle.Process(white) * 1.2f * gust) * gust;
    }
    return out;
}

}  // namespace

Generated Wind(Rng& rng) {
    // Gusts are shared, so both ears hear the same weather from slightly
    // different places.
    Rng gustRng(rng.Next());
    Wander gustsL(gustRng, 0.22f);
    Rng gustRng2 = gustRng;
    Wander gustsR(gustRng2, 0.22f);
    // A generator for each ear keeps the draws made in one channel from shifting the noise of the
    // other.
    Rng leftRng(rng.Next()), rightRng(rng.Next());
    Buffer left = WindChannel(leftRng, gustsL);
    Buffer right = WindChannel(rightRng, gustsR);
    MakeLoop(left, kAmbienceSeam);
    MakeLoop(right, kAmbienceSeam);
    // Comes after the looping, because folding the seam can change the peak.
    NormalizePair(left, right, 0.8f);
    return Interleave(left, right);
}

namespace {
// A sawtooth with its steps smoothed (poly-BLEP), so low notes do not alias.
float Saw(float phase, float f) {
    float dt = f / kRate;
    float blep = 0;
    // The correction spans one sample's step on either side of the wrap. At phase 0 blep is -1 and
    // the output 0; just below phase 1 blep nears 1 and the output again nears 0, so the jump is
    // bridged. The phase must already be wrapped below 1.
    if (phase < dt) {
        float x = phase / dt;
        blep = x + x - x * x - 1;
    } else if (phase > 1 - dt) {
        float x = (phase - 1) / dt;
        blep = x * x + x + x + 1;
    }
    return (2 * phase - 1 - blep) * 0.5f;
}

// Which of the two swells leads, turning once over the loop.
float SlowSway(float t) { return 0.5f + 0.5f * std::sin(kTwoPi * t / kDroneSeconds); }

// `spread` detunes the outer notes in opposite directions, which sets the ears slightly apart: at
// 0.003 the roots 43.65 and 58.27 become about 43.78 and 58.10, while 41.2 stays put.
Buffer DroneChannel(Rng& rng, float spread) {
    Buffer out = Silence(kDroneSeconds + kAmbienceSeam);
    // E, F and B flat: a minor second and a tritone, the least restful notes.
    const float roots[] = {41.2f, 43.65f * (1 + spread), 58.27f * (1 - spread)};
    float phases[3] = {rng.Uniform(), rng.Uniform(), rng.Uniform()};
    Wander drift0(rng, 0.08f), drift1(rng, 0.11f), drift2(rng, 0.07f);
    Wander* drifts[3] = {&drift0, &drift1, &drift2};
    Wander cutoff(rng, 0.06f), swellA(rng, 0.07f), swellB(rng, 0.05f), whine(rng, 0.04f), whinePitch(rng, 0.3f);
    Biquad low(T::LowPass, 250, 2.0f);
    Biquad rumble(T::LowPass, 70, 0.7f);
    float brown = 0;
    float midPhase[3] = {0, 0, 0};
    const float mids[] = {220.0f * (1 + spread), 233.08f, 311.13f * (1 - spread)};
    float whinePhase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float c = cutoff.Next();
        if (i % 64 == 0) low.Set(T::LowPass, 160 + 240 * (0.5f + 0.5f * c), 2.5f);
        float bass = 0;
        for (int k = 0; k < 3; ++k) {
            float f = roots[k] * (1 + 0.004f * drifts[k]->Next());
            phases[k] += f / kRate;
            // One subtraction is enough, as a step is a tiny part of a cycle; Saw relies on the
            // wrapped range.
            if (phases[k] >= 1) phases[k] -= 1;
            bass += Saw(phases[k], f) * (k == 2 ? 0.6f : 1.0f);
        }
        float cluster = 0;
        for (int k = 0; k < 3; ++k) {
            midPhase[k] += mids[k] / kRate;
            if (midPhase[k] >= 1) midPhase[k] -= 1;
            cluster += std::sin(kTwoPi * midPhase[k]);
        }
        // The two weights add up to 1, so the lead passes from one swell to the other without
        // raising the total. SlowSway is 1 at 3 seconds and 0 at 9, and repeats after 12, the
        // loop's length.
        float swell = 0.5f + 0.5f * (SlowSway(t) * swellA.Next() + (1 - SlowSway(t)) * swellB.Next());
        float white = rng.Bipolar();
        brown = 0.997f * brown + 0.04f * white;
        whinePhase += 1864.0f * (1 + 0.01f * whinePitch.Next()) / kRate;
        if (whinePhase >= 1) whinePhase -= 1;
        // The negative half of the wander is cut to silence, so the whine comes and goes; squaring
        // w below makes it creep in.
        float w = std::max(0.0f, whine.Next());
        out[i] = low.Process(bass) * 0.6f + cluster * 0.14f * swell * swell + rumble.Process(brown) * 1.2f +
                 std::sin(kTwoPi * whinePhase) * 0.05f * w * w;
    }
    // Now and then the building itself groans somewhere far off.
    int groans = 2 + static_cast<int>(rng.Uniform() * 2);
    for (int g = 0; g < groans; ++g) {
        // The latest start, 9 seconds, leaves three before the loop point at 12.
        float at = rng.Range(0.5f, kDroneSeconds - 3.0f);
        Creak(out, at, rng.Range(1.5f, 2.5f), {rng.Range(9, 14), rng.Range(18, 26), rng.Range(7, 12)},
              {{rng.Range(95, 125), 0.09f, 1.0f}, {rng.Range(230, 270), 0.06f, 0.5f}, {rng.Range(480, 560), 0.03f, 0.2f}},
              0.5f, rng);
    }
    return out;
}
}  // namespace

Generated Drone(Rng& rng) {
    Rng leftRng(rng.Next()), rightRng(rng.Next());
    Buffer left = DroneChannel(leftRng, 0.0f);
    Buffer right = DroneChannel(rightRng, 0.003f);
    for (Buffer* b : {&left, &right}) {
        for (float& s : *b) s = SoftClip(1.3f * s);
        // The room goes on before the loop is closed, so its reflections are folded along with the
        // dry sound.
        Room(*b, 0.95f, 0.5f, 0.35f);
        MakeLoop(*b, kAmbienceSeam);
    }
    NormalizePair(left, right, 0.8f);
    return Interleave(left, right);
}

Generated Jumpscare(Rng& rng) {
    // A sting: a stabbed cluster of detuned saws with a scream of noise on
    // top, slamming in and decaying into the room.
    Buffer b = Silence(2.2f);
    const float cluster[] = {233.1f, 246.9f, 261.6f, 277.2f, 466.2f, 493.9f, 554.4f, 739.9f};
    for (float f : cluster) {
        float detune = 1 + 0.006f * rng.Bipolar();
        float phase = rng.Uniform();
        size_t n = Frames(1.8f);
        for (size_t i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / kRate;
            phase += f * detune * (1 + 0.01f * std::sin(kTwoPi * 6.5f * t)) / kRate;
            if (phase >= 1) phase -= 1;
            // Adding f to the angle starts each note's tremolo at a different point, so the
            // cluster shivers instead of pulsing as one.
            float tremolo = 0.75f + 0.25f * std::sin(kTwoPi * 13.0f * t + f);
            // Stays at 1 until 1.4 seconds, is 0.5 at 1.6 and reaches 0 at 1.8, so the saws do not
            // stop with a click.
            float fade = std::min(1.0f, (1.8f - t) / 0.4f);
            b[i] += Saw(phase, f) * 0.2f * AttackDecay(t, 0.008f, 0.55f) * tremolo * fade;
        }
    }
    Biquad screech(T::BandPass, 3200, 1.2f);
    AddNoise(b, 0, 0.9f, 0.8f, 0.005f, 0.25f, &screech, rng);
    Biquad lowHit(T::LowPass, 120, 0.8f);
    AddNoise(b, 0, 0.5f, 1.5f, 0.002f, 0.12f, &lowHit, rng);
    AddChirp(b, 0, 0.5f, 70, 30, 1.0f, 0.002f, 0.15f);
    for (float& s : b) s = SoftClip(1.8f * s);
    Room(b, 0.9f, 0.4f, 0.4f, 0.5f);
    TrimTail(b, 1e-4f);
    Normalize(b, 0.95f);
    return {1, std::move(b)};
}

// Nothing reads the flag; its initializer is what enters the three recipes during static
// initialization.
[[maybe_unused]] const bool kAmbienceSounds = SoundRecipes::Register({
    {"wind", Wind, -14},
    {"drone", Drone, -13},
    {"jumpscare", Jumpscare, -3},
});

}  // namespace
}  // namespace game
