// Sounds a house makes on its own, placed where they come from: a hearth
// crackling, a clock ticking in a quiet room, rain running down a window.
// Each is a short mono loop without a seam, so an AudioSource can play it
// looped at its place in the world.
#include <cmath>

#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;
using T = Biquad::Type;

constexpr float kHouseSeam = 0.25f;

// Looped and scaled: the last quarter second folds into the start.
Generated Loop(Buffer b, float peak) {
    MakeLoop(b, kHouseSeam);
    Normalize(b, peak);
    return {1, std::move(b)};
}

// Embers hiss under a scatter of sharp pops and a few deeper snaps.
Generated Fire(Rng& rng) {
    const float seconds = 3.5f;
    Buffer b = Silence(seconds + kHouseSeam);
    Biquad hiss(T::BandPass, 2600, 0.6f), roar(T::LowPass, 260, 0.7f);
    Wander breath(rng, 1.5f);
    for (size_t i = 0; i < b.size(); ++i) {
        float white = rng.Bipolar();
        float swell = 0.7f + 0.3f * breath.Next();
        b[i] = (hiss.Process(white) * 0.05f + roar.Process(white) * 0.35f) * swell;
    }
    b[0] = 0;
    // A pop right at the start, so the loop is heard the moment it plays.
    Biquad pop(T::HighPass, 1800, 0.7f);
    AddNoise(b, 0.01f, 0.03f, 0.9f, 0.0005f, 0.006f, &pop, rng);
    for (int k = 0; k < 38; ++k) {
        float at = rng.Range(0.05f, seconds + kHouseSeam - 0.05f);
        Biquad crack(T::BandPass, rng.Range(1500, 5200), 1.2f);
        AddNoise(b, at, 0.04f, rng.Range(0.25f, 0.9f), 0.0003f, rng.Range(0.003f, 0.012f), &crack, rng);
    }
    for (int k = 0; k < 5; ++k) Thud(b, rng.Range(0.2f, seconds), 500, 0.05f, rng.Range(0.3f, 0.6f), rng);
    return Loop(std::move(b), 0.85f);
}

// Tick and tock of a long-case clock: two slightly different wooden knocks a
// second apart, with the case ringing faintly after each.
Generated ClockTick(Rng& rng) {
    const float seconds = 2.0f;
    Buffer b = Silence(seconds + kHouseSeam);
    const std::vector<Mode> tick = {{2400, 0.018f, 1.0f}, {3900, 0.01f, 0.5f}, {820, 0.05f, 0.25f}};
    const std::vector<Mode> tock = {{1900, 0.02f, 1.0f}, {3100, 0.012f, 0.45f}, {640, 0.06f, 0.3f}};
    for (float at = 0.02f; at < seconds + kHouseSeam; at += 1.0f) {
        Strike(b, at, tick, 0.9f, 0.8f, rng);
        if (at + 0.5f < seconds + kHouseSeam) Strike(b, at + 0.5f, tock, 0.75f, 0.7f, rng);
    }
    Room(b, 0.5f, 0.5f, 0.25f);
    return Loop(std::move(b), 0.8f);
}

// Rain on glass: a dense bed of tiny drops, a few fat ones, and water
// running down in a soft band of noise.
Generated Rain(Rng& rng) {
    const float seconds = 4.0f;
    Buffer b = Silence(seconds + kHouseSeam);
    Biquad run(T::BandPass, 900, 0.5f), patter(T::HighPass, 3000, 0.7f);
    Wander gust(rng, 0.4f);
    for (size_t i = 0; i < b.size(); ++i) {
        float white = rng.Bipolar();
        float g = 0.75f + 0.25f * gust.Next();
        b[i] = (run.Process(white) * 0.25f + patter.Process(white) * 0.08f) * g;
    }
    Grains(b, 0.0f, seconds + kHouseSeam, 900, 2500, 7000, 0.35f, rng);
    for (int k = 0; k < 30; ++k) {
        Biquad drop(T::BandPass, rng.Range(1200, 2600), 3.0f);
        AddNoise(b, rng.Range(0.0f, seconds), 0.03f, rng.Range(0.3f, 0.7f), 0.0005f, 0.01f, &drop, rng);
    }
    return Loop(std::move(b), 0.8f);
}

[[maybe_unused]] const bool kHouseSounds = SoundRecipes::Register({
    {"fire", Fire, -16},
    {"clock_tick", ClockTick, -18},
    {"rain", Rain, -16},
});

}  // namespace
}  // namespace game
