// The hunting rifle's sounds: a heavy shot that rolls through the house, and
// the bolt worked back and home between rounds.
#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;
using T = Biquad::Type;

Generated RifleShot(Rng& rng) {
    Buffer b = Silence(1.1f);
    Biquad crackHp(T::HighPass, 1100, 0.7f);
    AddNoise(b, 0, 0.03f, 1.0f, 0.0001f, 0.004f, &crackHp, rng);
    Thud(b, 0, 260, 0.1f, 1.6f, rng);
    AddChirp(b, 0, 0.5f, 90, 28, 1.2f, 0.0008f, 0.12f);
    for (float& s : b) s = SoftClip(2.6f * s);
    Room(b, 1.0f, 0.6f, 0.7f, 1.0f);
    return Finish(std::move(b), 0.97f);
}

// Bolt up, back, a cartridge pressed in, forward, down.
Generated RifleBolt(Rng& rng) {
    Buffer b = Silence(1.8f);
    std::vector<Mode> clack = {{600, 0.035f, 1}, {1300, 0.03f, 0.8f}, {2400, 0.02f, 0.5f}};
    MetalClick(b, 0.2f, 0.45f, 0.9f, rng);
    Scrape(b, 0.25f, 0.2f, 1800, 1.4f, 0.3f, rng);
    Strike(b, 0.47f, clack, 0.8f, 0.9f, rng, 0.02f);
    MetalClick(b, 0.8f, 0.3f, 1.2f, rng);
    Scrape(b, 0.95f, 0.2f, 2000, 1.4f, 0.3f, rng);
    Strike(b, 1.17f, clack, 1.0f, 1.0f, rng, 0.02f);
    MetalClick(b, 1.27f, 0.45f, 1.0f, rng);
    Room(b, 0.3f, 0.45f, 0.15f, 0.12f);
    return Finish(std::move(b), 0.9f);
}

[[maybe_unused]] const bool kRifleSounds = SoundRecipes::Register({
    {"rifle_shot", RifleShot, -2},
    {"rifle_bolt", RifleBolt, -12},
});

}  // namespace
}  // namespace game
