// The held items' own sounds: a battery snapped into the flashlight, the gun
// drawn from its holster and its fire-mode selector.
#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;

// The cap unscrewed, the cell slid in, the cap turned home.
Generated BatteryInsert(Rng& rng) {
    Buffer b = Silence(0.9f);
    Scrape(b, 0.0f, 0.14f, rng.Range(2800, 3300), 1.8f, 0.25f, rng);
    Scrape(b, 0.22f, 0.12f, 1600, 1.2f, 0.3f, rng);
    Strike(b, 0.36f, {{1900, 0.02f, 1}, {3300, 0.015f, 0.5f}}, 0.6f, 0.9f, rng, 0.02f);
    Scrape(b, 0.5f, 0.18f, rng.Range(2800, 3300), 1.8f, 0.25f, rng);
    MetalClick(b, 0.7f, 0.45f, 1.1f, rng);
    Room(b, 0.2f, 0.5f, 0.1f, 0.06f);
    return Finish(std::move(b), 0.8f);
}

// Leather, then the slide checked.
Generated GunDraw(Rng& rng) {
    Buffer b = Silence(0.7f);
    Scrape(b, 0.0f, 0.22f, rng.Range(900, 1200), 0.8f, 0.35f, rng);
    MetalClick(b, 0.3f, 0.35f, 0.9f, rng);
    Strike(b, 0.32f, {{1400, 0.02f, 1}, {2900, 0.015f, 0.6f}}, 0.5f, 0.9f, rng, 0.02f);
    Room(b, 0.25f, 0.5f, 0.12f, 0.08f);
    return Finish(std::move(b), 0.8f);
}

// A small lever clicked over two detents.
Generated GunMode(Rng& rng) {
    Buffer b = Silence(0.3f);
    MetalClick(b, 0.0f, 0.5f, 1.3f, rng);
    MetalClick(b, rng.Range(0.06f, 0.08f), 0.35f, 1.5f, rng);
    Room(b, 0.15f, 0.5f, 0.08f, 0.04f);
    return Finish(std::move(b), 0.75f);
}

[[maybe_unused]] const bool kHeldItemSounds = SoundRecipes::Register({
    {"battery_insert", BatteryInsert, -14},
    {"gun_draw", GunDraw, -14},
    {"gun_mode", GunMode, -16},
});

}  // namespace
}  // namespace game
