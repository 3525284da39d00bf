// The things that hunt the player: the shared growl and blow, each
// monster's own voice and the sound of it being hit, and their footfalls.
#include <algorithm>
#include <cmath>

#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;

using T = Biquad::Type;

Generated MonsterGrowl(Rng& rng) {
    Buffer b = Silence(2.8f);
    ThroatSettings s;
    s.start = 0.0f;
    s.duration = 2.4f;
    s.pitchFrom = rng.Range(58, 66);
    s.pitchTo = rng.Range(48, 54);
    s.jitter = 0.09f;
    s.subharmonic = 0.7f;  // the second, lower voice of a much bigger throat
    s.roughness = 0.55f;
    s.roughRate = 23;
    s.breath = 0.45f;
    s.attack = 0.4f;
    s.hold = 1.3f;
    s.release = 0.7f;
    s.formants = {{280, 3, 1.0f}, {560, 4, 0.8f}, {1700, 5, 0.35f}, {2900, 6, 0.15f}};
    Throat(b, s, rng);
    // A second throat slightly off pitch: not an animal anyone knows.
    ThroatSettings other = s;
    other.pitchFrom *= 1.07f;
    other.pitchTo *= 1.11f;
    other.level = 0.45f;
    other.start = 0.15f;
    other.duration = 2.2f;
    other.hold = 1.1f;
    Throat(b, other, rng);
    Normalize(b, 0.5f);
    Drive(b, 2.5f);
    Biquad chest(T::LowShelf, 120, 0.7f, 6.0f);
    chest.Run(b);
    Room(b, 0.8f, 0.4f, 0.3f, 0.4f);
    return Finish(std::move(b), 0.93f);
}

Generated MonsterAttack(Rng& rng) {
    Buffer b = Silence(1.4f);
    ThroatSettings s;
    s.start = 0.0f;
    s.duration = 1.0f;
    s.pitchFrom = rng.Range(180, 200);
    s.pitchTo = rng.Range(240, 280);
    s.jitter = 0.14f;
    s.subharmonic = 0.45f;
    s.roughness = 0.5f;
    s.roughRate = 31;
    s.breath = 0.7f;
    s.attack = 0.04f;
    s.hold = 0.35f;
    s.release = 0.6f;
    s.formants = {{820, 3, 1.0f}, {1500, 4, 0.8f}, {2800, 5, 0.5f}, {4200, 6, 0.2f}};
    Throat(b, s, rng);
    // The swipe: air torn by a claw, sweeping up.
    Biquad swipe;
    size_t n = Frames(0.25f), s0 = Frames(0.22f);
    for (size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        if (i % 32 == 0) swipe.Set(Biquad::Type::BandPass, 400 * std::pow(7.0f, u), 1.2f);
        b[s0 + i] += swipe.Process(rng.Bipolar()) * 0.8f * eng::synth::Window(u, 0.3f, 0.2f, 0.5f);
    }
    Thud(b, 0.42f, 160, 0.06f, 1.0f, rng);
    Normalize(b, 0.5f);
    Drive(b, 3.2f);
    Room(b, 0.7f, 0.4f, 0.25f, 0.3f);
    return Finish(std::move(b), 0.95f);
}

// A throat with the settings most of the voices share; the caller shapes the rest.
ThroatSettings Voice(float start, float duration, float pitchFrom, float pitchTo, float level) {
    ThroatSettings s;
    s.start = start;
    s.duration = duration;
    s.pitchFrom = pitchFrom;
    s.pitchTo = pitchTo;
    s.level = level;
    s.attack = std::min(0.25f, duration * 0.2f);
    s.release = std::min(0.6f, duration * 0.35f);
    s.hold = std::max(0.0f, duration - s.attack - s.release);
    return s;
}

// Pogrin: a wet, bubbling growl low in a crouched chest.
Generated PogrinGrowl(Rng& rng) {
    Buffer b = Silence(2.2f);
    ThroatSettings s = Voice(0.0f, 1.8f, rng.Range(92, 104), rng.Range(70, 80), 1.0f);
    s.jitter = 0.12f;
    s.subharmonic = 0.35f;
    s.roughness = 0.7f;
    s.roughRate = 11;  // the bubbling of phlegm
    s.breath = 0.5f;
    s.formants = {{380, 3, 1.0f}, {760, 4, 0.7f}, {2100, 6, 0.25f}};
    Throat(b, s, rng);
    Biquad wet(T::BandPass, 900, 1.5f);
    AddNoise(b, 0.3f, 1.2f, 0.12f, 0.2f, 0.8f, &wet, rng);
    Normalize(b, 0.5f);
    Drive(b, 2.2f);
    Room(b, 0.6f, 0.5f, 0.25f, 0.3f);
    return Finish(std::move(b), 0.92f);
}

// Pogrin hit: a squealing yelp over the slap of the shot.
Generated PogrinHit(Rng& rng) {
    Buffer b = Silence(0.8f);
    Thud(b, 0.0f, 220, 0.05f, 1.0f, rng);
    ThroatSettings s = Voice(0.02f, 0.5f, rng.Range(210, 240), 130, 0.9f);
    s.roughness = 0.5f;
    s.breath = 0.4f;
    s.formants = {{520, 4, 1.0f}, {1300, 5, 0.6f}, {2600, 6, 0.3f}};
    Throat(b, s, rng);
    Drive(b, 2.5f);
    Room(b, 0.5f, 0.5f, 0.2f, 0.2f);
    return Finish(std::move(b), 0.93f);
}

// Quillo: a dry chatter of clicks and a whispering hiss, its quills rattling.
Generated QuilloGrowl(Rng& rng) {
    Buffer b = Silence(1.9f);
    for (int i = 0; i < 22; ++i) {
        const float at = 0.05f + i * rng.Range(0.045f, 0.07f);
        if (at > 1.4f) break;
        Strike(b, at, {{rng.Range(1800, 2600), 0.012f, 1.0f}, {rng.Range(3400, 4200), 0.006f, 0.5f}}, 0.5f, 0.9f, rng);
    }
    ThroatSettings s = Voice(0.2f, 1.4f, rng.Range(300, 340), rng.Range(240, 260), 0.6f);
    s.voiced = 0.25f;  // mostly breath: a hiss through teeth
    s.breath = 1.0f;
    s.roughness = 0.3f;
    s.formants = {{2400, 3, 1.0f}, {4200, 4, 0.6f}};
    Throat(b, s, rng);
    Grains(b, 0.6f, 0.9f, 60, 3000, 7000, 0.25f, rng);
    Room(b, 0.5f, 0.6f, 0.25f, 0.3f);
    return Finish(std::move(b), 0.9f);
}

// Quillo hit: a thin shriek and a burst of rattling quills.
Generated QuilloHit(Rng& rng) {
    Buffer b = Silence(0.8f);
    ThroatSettings s = Voice(0.0f, 0.45f, rng.Range(620, 700), 480, 0.9f);
    s.roughness = 0.25f;
    s.breath = 0.5f;
    s.formants = {{1900, 4, 1.0f}, {3100, 5, 0.6f}};
    Throat(b, s, rng);
    Grains(b, 0.02f, 0.5f, 45, 2500, 6500, 0.5f, rng);
    Drive(b, 1.8f);
    return Finish(std::move(b), 0.9f);
}

// Vantor: a roar from a chest the size of a barrel.
Generated VantorGrowl(Rng& rng) {
    Buffer b = Silence(3.0f);
    ThroatSettings s = Voice(0.0f, 2.6f, rng.Range(48, 54), rng.Range(40, 44), 1.0f);
    s.jitter = 0.06f;
    s.subharmonic = 0.9f;
    s.roughness = 0.6f;
    s.roughRate = 31;
    s.breath = 0.35f;
    s.formants = {{210, 3, 1.0f}, {430, 4, 0.8f}, {1200, 5, 0.3f}};
    Throat(b, s, rng);
    Normalize(b, 0.5f);
    Drive(b, 3.0f);
    Biquad chest(T::LowShelf, 100, 0.7f, 8.0f);
    chest.Run(b);
    Room(b, 0.9f, 0.4f, 0.35f, 0.5f);
    return Finish(std::move(b), 0.94f);
}

// Vantor hit: a grunt like a blow to a wall.
Generated VantorHit(Rng& rng) {
    Buffer b = Silence(0.9f);
    Thud(b, 0.0f, 120, 0.09f, 1.0f, rng);
    ThroatSettings s = Voice(0.03f, 0.6f, rng.Range(88, 96), 62, 1.0f);
    s.subharmonic = 0.6f;
    s.roughness = 0.5f;
    s.formants = {{300, 3, 1.0f}, {650, 4, 0.6f}};
    Throat(b, s, rng);
    Drive(b, 2.8f);
    Room(b, 0.7f, 0.4f, 0.25f, 0.3f);
    return Finish(std::move(b), 0.95f);
}

// Morrik: a moan that rises and sinks through a jaw that does not shut,
// with the chatter of its teeth.
Generated MorrikGrowl(Rng& rng) {
    Buffer b = Silence(2.6f);
    ThroatSettings rise = Voice(0.0f, 1.1f, rng.Range(70, 78), rng.Range(112, 124), 0.9f);
    ThroatSettings sink = Voice(1.0f, 1.2f, rng.Range(112, 124), rng.Range(58, 64), 0.9f);
    for (ThroatSettings* s : {&rise, &sink}) {
        s->jitter = 0.1f;
        s->roughness = 0.45f;
        s->roughRate = 17;
        s->breath = 0.6f;
        s->formants = {{450, 2.5f, 1.0f}, {900, 3, 0.8f}, {2300, 5, 0.3f}};  // an open, hollow mouth
        Throat(b, *s, rng);
    }
    for (int i = 0; i < 9; ++i)
        Strike(b, 1.3f + i * 0.06f, {{rng.Range(1200, 1500), 0.01f, 1.0f}}, 0.35f, 0.8f, rng);
    Drive(b, 2.0f);
    Room(b, 0.7f, 0.5f, 0.3f, 0.4f);
    return Finish(std::move(b), 0.9f);
}

// Morrik hit: a wet crack and a gasp.
Generated MorrikHit(Rng& rng) {
    Buffer b = Silence(0.8f);
    Strike(b, 0.0f, {{420, 0.03f, 1.0f}, {960, 0.02f, 0.6f}}, 0.9f, 0.9f, rng);
    Thud(b, 0.0f, 180, 0.05f, 0.8f, rng);
    ThroatSettings s = Voice(0.06f, 0.5f, rng.Range(150, 170), 95, 0.8f);
    s.voiced = 0.6f;
    s.breath = 0.9f;
    s.formants = {{480, 3, 1.0f}, {1100, 4, 0.5f}};
    Throat(b, s, rng);
    return Finish(std::move(b), 0.92f);
}

// A bare, heavy foot coming down on a hard floor, with a scuff.
Generated MonsterStep(Rng& rng) {
    Buffer b = Silence(0.4f);
    Thud(b, 0.0f, rng.Range(150, 190), 0.05f, 1.0f, rng);
    Scrape(b, 0.03f, 0.12f, rng.Range(1500, 2100), 2.0f, 0.25f, rng);
    Room(b, 0.5f, 0.5f, 0.2f, 0.2f);
    return Finish(std::move(b), 0.9f);
}

// Vantor's step shakes the floor.
Generated VantorStep(Rng& rng) {
    Buffer b = Silence(0.6f);
    Thud(b, 0.0f, rng.Range(70, 90), 0.12f, 1.0f, rng);
    Thud(b, 0.01f, 240, 0.04f, 0.4f, rng);
    Grains(b, 0.02f, 0.25f, 14, 400, 1400, 0.12f, rng);
    Room(b, 0.8f, 0.4f, 0.25f, 0.3f);
    return Finish(std::move(b), 0.94f);
}

[[maybe_unused]] const bool kMonsterSounds = SoundRecipes::Register({
    {"monster_growl", MonsterGrowl, -8},
    {"monster_attack", MonsterAttack, -5},
    {"pogrin_growl", PogrinGrowl, -9},
    {"pogrin_hit", PogrinHit, -7},
    {"quillo_growl", QuilloGrowl, -11},
    {"quillo_hit", QuilloHit, -8},
    {"vantor_growl", VantorGrowl, -7},
    {"vantor_hit", VantorHit, -6},
    {"morrik_growl", MorrikGrowl, -9},
    {"morrik_hit", MorrikHit, -8},
    {"monster_step", MonsterStep, -16},
    {"vantor_step", VantorStep, -12},
});

}  // namespace
}  // namespace game
