// The audio tests' own generated sounds: a short step, a tone and a stereo
// bed, so that the engine's tests need none of the game's recipes.
#include <cmath>

#include "platform/audio/SoundRecipes.h"

namespace {

using namespace eng::synth;

constexpr float kPi = 3.14159265f;

Buffer Decaying(Rng& rng, float seconds, float hz, float noise) {
    Buffer b(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] = std::exp(-t * 12.0f) * (std::sin(2 * kPi * hz * t) + noise * rng.Bipolar());
    }
    return b;
}

Generated TestStep(Rng& rng) { return {1, Decaying(rng, 0.25f, rng.Range(90, 130), 0.8f)}; }
Generated TestTone(Rng& rng) { return {1, Decaying(rng, 0.5f, 880, 0.0f)}; }
Generated TestBed(Rng& rng) {
    Buffer b(static_cast<size_t>(2 * kRate) * 2);
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        const float t = static_cast<float>(i / 2) / kRate;
        b[i] = std::sin(2 * kPi * 110 * t) + 0.1f * rng.Bipolar();
        b[i + 1] = std::sin(2 * kPi * 112 * t) + 0.1f * rng.Bipolar();
    }
    return {2, std::move(b)};
}

[[maybe_unused]] const bool kTestSounds = SoundRecipes::Register({
    {"test_step", TestStep, -11},
    {"test_tone", TestTone, -16},
    {"test_bed", TestBed, -14},
});

}  // namespace
