/*
 * Building blocks for generated sounds, each mixed into a mono buffer at a start time in seconds.
 * The loops here add to what the buffer holds and stop at its end, so the caller sizes it
 * beforehand and parts may overlap. Randomness comes from the caller's Rng, so the order of calls
 * and draws is part of the sound: adding or moving a draw changes everything made after it. Drive
 * reshapes the whole buffer, and Finish turns it into the result.
 */
#include "platform/audio/SoundParts.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

Generated Finish(Buffer b, float peak) {
    // Trimming comes before normalizing, so the threshold applies to the level as mixed, not to
    // the final peak.
    TrimTail(b, 1e-4f);
    Normalize(b, peak);
    return {1, std::move(b)};
}

void Thud(Buffer& out, float at, float cutoff, float decay, float level, Rng& rng) {
    // The burst runs for six times decay: a decay of 0.05 gives 0.3 seconds.
    Biquad lp(Biquad::Type::LowPass, cutoff, 0.9f);
    AddNoise(out, at, decay * 6, level, 0.002f, decay, &lp, rng);
}

namespace {
float Through(const std::vector<float>& points, float u) {
    // Reads evenly spaced points with straight lines between them. For {10, 30, 20} at u = 0.75, x
    // is 1.5, so the result lies halfway from 30 to 20: 25.
    if (points.empty()) return 0;
    if (points.size() == 1) return points[0];
    float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // At u = 1 x lands on the last point; stepping back one keeps i + 1 in range, and f = 1 still
    // gives that point.
    size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
    float f = x - static_cast<float>(i);
    return points[i] + (points[i + 1] - points[i]) * f;
}

// Band-limited sawtooth step correction.
float PolyBlep(float t, float dt) {
    // t is the phase in 0..1 and dt its step per sample; only the samples within one step of the
    // wrap are changed. At t = 0 this gives -1, which lifts the saw from -1 to 0, the middle of
    // its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

void Creak(Buffer& out, float start, float duration, const std::vector<float>& rates,
           const std::vector<Mode>& body, float level, Rng& rng, float irregular) {
    size_t s0 = Frames(start);
    size_t n = Frames(duration);
    std::vector<Resonator> res;
    // Built in the order of body, since the loop below pairs res[k] with body[k].level.
    for (const auto& m : body) res.emplace_back(m.frequency * (1 + 0.02f * rng.Bipolar()), m.decay);
    Wander pressure(rng, 6.0f);
    Wander drift(rng, 3.0f);
    Biquad air(Biquad::Type::HighPass, 1500, 0.7f);
    float phase = 0;
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        float t = static_cast<float>(i) / kRate;
        float rate = Through(rates, u) * (1 + 0.12f * drift.Next());
        // rates are slips per second: at 20 a pulse comes about every 2205 samples.
        phase += rate / kRate;
        float pulse = 0;
        if (phase >= 1) {
            // A late slip now and then, more of them on an irregular surface.
            phase -= 1 + irregular * rng.Uniform() * (rng.Chance(0.2f + 0.6f * irregular) ? 1.5f : 0.0f);
            // A regular surface (irregular 0) gives 1 plus 0.4 of a draw, a fully irregular one
            // 0.5 plus 0.5 of a draw.
            pulse = (1 - 0.5f * irregular) + 0.5f * irregular * rng.Uniform() + 0.4f * (1 - irregular) * rng.Uniform();
        }
        float swell = Window(t, duration * 0.12f, duration * 0.6f, duration * 0.28f);
        float p = 0.75f + 0.25f * pressure.Next();
        float x = pulse * swell * p;
        float y = 0;
        // Runs on silent samples too: the resonators ring on between pulses, and skipping them
        // would freeze that ringing.
        for (size_t k = 0; k < res.size(); ++k) y += res[k].Process(x) * body[k].level;
        out[s0 + i] += (y + air.Process(x) * 0.15f) * level;
    }
}

void MetalClick(Buffer& out, float start, float level, float pitch, Rng& rng) {
    // pitch scales the ringing modes only; their decays and the noise tick below stay as they are.
    std::vector<Mode> modes = {{2300 * pitch, 0.018f, 1.0f},
                               {3650 * pitch, 0.012f, 0.6f},
                               {5200 * pitch, 0.008f, 0.4f},
                               {1250 * pitch, 0.025f, 0.35f}};
    Strike(out, start, modes, level, 1.0f, rng, 0.03f);
    Biquad hp(Biquad::Type::HighPass, 3000, 0.7f);
    AddNoise(out, start, 0.006f, level * 0.5f, 0.0002f, 0.0012f, &hp, rng);
}

void Tone(Buffer& out, float start, float duration, float frequency, float level, int harmonics,
          float attack, float release) {
    size_t s0 = Frames(start);
    size_t n = Frames(duration);
    float hold = std::max(0.0f, duration - attack - release);
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float v = 0;
        for (int h = 0; h < harmonics; ++h) {
            int k = 2 * h + 1;
            // Leaves out harmonics above 19845 Hz, which near half the sample rate would fold back
            // as false tones. At 4000 Hz the first and third sound, and the fifth (20000) is
            // dropped.
            if (frequency * k > kRate * 0.45f) break;
            v += std::sin(kTwoPi * frequency * k * t) / static_cast<float>(k);
        }
        out[s0 + i] += v * level * Window(t, attack, hold, release);
    }
}

void Throat(Buffer& out, const ThroatSettings& s, Rng& rng) {
    size_t s0 = Frames(s.start);
    size_t n = Frames(s.duration);
    std::vector<Biquad> voiceF, breathF;
    for (const auto& f : s.formants) {
        voiceF.emplace_back(Biquad::Type::BandPass, f.frequency, f.q);
        // A lower q widens the bands, so breath is less tuned than voice.
        breathF.emplace_back(Biquad::Type::BandPass, f.frequency, f.q * 0.7f);
    }
    Biquad tilt(Biquad::Type::LowPass, 4500, 0.7f);
    Wander jitter(rng, 9.0f);
    Wander slow(rng, 1.5f);
    Wander flutter(rng, s.roughRate);
    float phase = 0, subPhase = 0;
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float u = t / s.duration;
        // Glides by equal ratios: from 100 to 400 Hz the halfway pitch is 200, not 250. Both
        // pitches must be above zero.
        float f0 = s.pitchFrom * std::pow(s.pitchTo / s.pitchFrom, u);
        f0 *= 1 + s.jitter * (0.6f * jitter.Next() + 0.4f * slow.Next());
        float dt = f0 / kRate;
        phase += dt;
        if (phase >= 1) phase -= 1;
        float saw = 2 * phase - 1 - PolyBlep(phase, dt);
        // Half the step gives a saw one octave down; its correction needs that same halved step.
        subPhase += dt * 0.5f;
        if (subPhase >= 1) subPhase -= 1;
        float sub = 2 * subPhase - 1 - PolyBlep(subPhase, dt * 0.5f);
        // Swings between 1 - roughness and 1, with flutter shifting the phase so the beat is not
        // even.
        float rough = 1 - s.roughness * (0.5f + 0.5f * std::sin(kTwoPi * s.roughRate * t + 2 * flutter.Next()));
        float source = (saw + s.subharmonic * sub) * rough * s.voiced;
        // Breath follows the roughness more weakly: where rough falls to 0.6, noise falls only to
        // 0.88.
        float noise = rng.Bipolar() * s.breath * (0.7f + 0.3f * rough);
        float y = 0;
        for (size_t k = 0; k < voiceF.size(); ++k) {
            y += (voiceF[k].Process(source) + breathF[k].Process(noise)) * s.formants[k].gain;
        }
        out[s0 + i] += tilt.Process(y) * s.level * Window(t, s.attack, s.hold, s.release);
    }
}

void Grains(Buffer& out, float start, float duration, int count, float lowHz, float highHz, float level,
            Rng& rng) {
    for (int g = 0; g < count; ++g) {
        float u = rng.Uniform();
        float at = start + duration * u * u;  // denser at the start
        Biquad bp(Biquad::Type::BandPass, rng.Range(lowHz, highHz), rng.Range(1.5f, 4.0f));
        // The same u sets time and loudness, so later grains are quieter: u = 0.5 lands a quarter
        // of the way in, at 0.65 of the level before the random part.
        float amp = level * (1 - 0.7f * u) * rng.Range(0.3f, 1.0f);
        AddNoise(out, at, 0.004f, amp, 0.0002f, rng.Range(0.0005f, 0.0015f), &bp, rng);
    }
}

void Scrape(Buffer& out, float at, float duration, float centre, float q, float level, Rng& rng) {
    Biquad bp(Biquad::Type::BandPass, centre, q);
    Wander grain(rng, 60.0f);
    size_t s0 = Frames(at), n = Frames(duration);
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float g = 0.6f + 0.4f * grain.Next();
        // The three shares add up to 1, so the fade-out ends with the scrape.
        out[s0 + i] += bp.Process(rng.Bipolar()) * level * g * Window(t, duration * 0.2f, duration * 0.5f, duration * 0.3f);
    }
}

void Drive(Buffer& b, float amount) {
    // Clipping is not linear: parts mixed in before this call distort together, parts added later
    // stay unshaped.
    for (float& s : b) s = SoftClip(amount * s);
}

}  // namespace eng::synth
