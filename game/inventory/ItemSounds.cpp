// What the player picks up, uses and holds: the flashlight, pickups, food
// and medicine, combining, the gun and the candle.
#include <cmath>

#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;

using T = Biquad::Type;

Generated FlashlightClick(Rng& rng) {
    Buffer b = Silence(0.2f);
    std::vector<Mode> tactile = {{2600, 0.006f, 1}, {4100, 0.004f, 0.6f}, {1200, 0.01f, 0.4f}};
    Strike(b, 0, tactile, 1.0f, 1.0f, rng, 0.02f);
    // The spring inside pings faintly.
    Strike(b, 0.002f, {{3100, 0.05f, 1}}, 0.06f, 1.0f, rng);
    Strike(b, rng.Range(0.04f, 0.055f), tactile, 0.55f, 0.9f, rng, 0.03f);
    Room(b, 0.2f, 0.5f, 0.12f, 0.05f);
    return Finish(std::move(b), 0.8f);
}

Generated Pickup(Rng& rng) {
    Buffer b = Silence(0.6f);
    // A hand closing on something in a pocket: cloth, then a clink of metal.
    Scrape(b, 0.0f, 0.28f, rng.Range(2200, 2800), 0.7f, 0.3f, rng);
    int clinks = 3 + static_cast<int>(rng.Uniform() * 2);
    for (int i = 0; i < clinks; ++i) {
        float p = rng.Range(0.9f, 1.15f);
        Strike(b, rng.Range(0.04f, 0.22f), {{2900 * p, 0.08f, 1}, {4600 * p, 0.06f, 0.6f}, {6700 * p, 0.04f, 0.4f}},
               rng.Range(0.2f, 0.4f), 1.0f, rng, 0.03f);
    }
    Room(b, 0.3f, 0.5f, 0.15f, 0.1f);
    return Finish(std::move(b), 0.85f);
}

Generated GunShot(Rng& rng) {
    Buffer b = Silence(0.5f);
    Biquad crackHp(T::HighPass, 1500, 0.7f);
    AddNoise(b, 0, 0.02f, 1.0f, 0.0001f, 0.003f, &crackHp, rng);
    Thud(b, 0, 450, 0.06f, 1.4f, rng);
    AddChirp(b, 0, 0.3f, 130, 38, 1.1f, 0.0008f, 0.07f);
    MetalClick(b, rng.Range(0.05f, 0.07f), 0.15f, 1.0f, rng);
    for (float& s : b) s = SoftClip(2.2f * s);
    // Rooms of a house throw the shot back; damped, so no tone rings on.
    Room(b, 0.8f, 0.55f, 0.6f, 1.0f);
    return Finish(std::move(b), 0.95f);
}

Generated GunEmpty(Rng& rng) {
    Buffer b = Silence(0.2f);
    Strike(b, 0, {{3100, 0.01f, 1}, {4700, 0.008f, 0.6f}, {1700, 0.015f, 0.5f}}, 1.0f, 1.0f, rng, 0.02f);
    Strike(b, rng.Range(0.02f, 0.03f), {{2600, 0.008f, 1}, {4200, 0.006f, 0.5f}}, 0.35f, 1.0f, rng, 0.02f);
    Room(b, 0.2f, 0.5f, 0.1f, 0.05f);
    return Finish(std::move(b), 0.75f);
}

Generated GunReload(Rng& rng) {
    Buffer b = Silence(1.4f);
    std::vector<Mode> clack = {{700, 0.03f, 1}, {1500, 0.025f, 0.8f}, {2600, 0.02f, 0.6f}, {3900, 0.012f, 0.35f}};
    MetalClick(b, 0.0f, 0.4f, 1.0f, rng);               // magazine release
    Scrape(b, 0.02f, 0.16f, 2000, 1.5f, 0.25f, rng);     // magazine out
    Scrape(b, 0.42f, 0.12f, 2300, 1.5f, 0.25f, rng);     // new magazine in
    Strike(b, 0.55f, clack, 0.9f, 0.9f, rng, 0.02f);
    Thud(b, 0.55f, 300, 0.012f, 0.4f, rng);
    Scrape(b, 0.84f, 0.11f, 2600, 1.5f, 0.3f, rng);     // slide back
    MetalClick(b, 0.95f, 0.4f, 0.9f, rng);
    Strike(b, 1.02f, clack, 1.0f, 1.0f, rng, 0.02f);     // slide home
    MetalClick(b, 1.021f, 0.3f, 1.2f, rng);
    Room(b, 0.35f, 0.45f, 0.18f, 0.15f);
    return Finish(std::move(b), 0.9f);
}

Generated CandleBlow(Rng& rng) {
    Buffer b = Silence(0.6f);
    ThroatSettings s;
    s.duration = 0.45f;
    s.voiced = 0;
    s.breath = 1.0f;
    s.attack = 0.03f;
    s.hold = 0.12f;
    s.release = 0.3f;
    s.formants = {{900, 1.0f, 0.6f}, {2000, 1.3f, 1.0f}, {4200, 1.5f, 0.4f}};
    Throat(b, s, rng);
    // The flame gutters out.
    Biquad flutter(T::LowPass, 300, 1.5f);
    AddNoise(b, 0.05f, 0.3f, 0.4f, 0.02f, 0.08f, &flutter, rng);
    return Finish(std::move(b), 0.8f);
}

// A bite of something soft, then two chews.
Generated Eat(Rng& rng) {
    Buffer b = Silence(1.1f);
    Biquad bite(T::BandPass, rng.Range(1400, 1800), 0.9f);
    AddNoise(b, 0.0f, 0.12f, 0.9f, 0.004f, 0.04f, &bite, rng);
    Thud(b, 0.01f, 260, 0.03f, 0.5f, rng);
    for (int i = 0; i < 2; ++i) {
        const float at = 0.35f + static_cast<float>(i) * rng.Range(0.28f, 0.34f);
        Biquad chew(T::BandPass, rng.Range(500, 800), 0.8f);
        AddNoise(b, at, 0.16f, 0.45f, 0.02f, 0.06f, &chew, rng);
        Thud(b, at, 180, 0.04f, 0.3f, rng);
    }
    Room(b, 0.15f, 0.6f, 0.08f, 0.05f);
    return Finish(std::move(b), 0.8f);
}

// Pills shaken out of a plastic bottle.
Generated Pills(Rng& rng) {
    Buffer b = Silence(0.9f);
    Grains(b, 0.0f, 0.35f, 26, 2500, 6500, 0.55f, rng);
    Grains(b, 0.4f, 0.25f, 14, 2200, 5500, 0.4f, rng);
    Strike(b, 0.0f, {{820, 0.03f, 1}, {1650, 0.02f, 0.5f}}, 0.35f, 0.5f, rng);  // the hollow bottle
    Room(b, 0.2f, 0.5f, 0.1f, 0.05f);
    return Finish(std::move(b), 0.8f);
}

// A needle in, a slow push, a breath of relief.
Generated Syringe(Rng& rng) {
    Buffer b = Silence(1.2f);
    MetalClick(b, 0.0f, 0.3f, 1.3f, rng);
    Biquad hiss(T::HighPass, 3500, 0.7f);
    AddNoise(b, 0.05f, 0.5f, 0.22f, 0.1f, 0.3f, &hiss, rng);
    ThroatSettings s;
    s.start = 0.6f;
    s.duration = 0.55f;
    s.voiced = 0;
    s.breath = 0.8f;
    s.attack = 0.05f;
    s.hold = 0.15f;
    s.release = 0.35f;
    s.level = 0.5f;
    s.formants = {{700, 1.2f, 0.6f}, {1500, 1.5f, 0.5f}};
    Throat(b, s, rng);
    return Finish(std::move(b), 0.75f);
}

// Two parts fitted together: a slide and a snap.
Generated Combine(Rng& rng) {
    Buffer b = Silence(0.6f);
    Scrape(b, 0.0f, 0.18f, rng.Range(1800, 2300), 1.2f, 0.35f, rng);
    MetalClick(b, 0.2f, 0.7f, rng.Range(0.85f, 1.0f), rng);
    Strike(b, 0.2f, {{1250, 0.03f, 1}, {2600, 0.02f, 0.5f}}, 0.5f, 0.8f, rng, 0.02f);
    Room(b, 0.25f, 0.5f, 0.12f, 0.08f);
    return Finish(std::move(b), 0.85f);
}

[[maybe_unused]] const bool kItemSounds = SoundRecipes::Register({
    {"eat", Eat, -14},
    {"pills", Pills, -15},
    {"syringe", Syringe, -15},
    {"combine", Combine, -13},
    {"flashlight_click", FlashlightClick, -15},
    {"pickup", Pickup, -13},
    {"gun_shot", GunShot, -3},
    {"gun_empty", GunEmpty, -15},
    {"gun_reload", GunReload, -12},
    {"candle_blow", CandleBlow, -14},
});

}  // namespace
}  // namespace game
