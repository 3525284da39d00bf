// The thing that hunts the player: its growl and its attack.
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
        b[s0 + i] += swipe.Process(rng.Bipolar()) * 0.8f * Window(u, 0.3f, 0.2f, 0.5f);
    }
    Thud(b, 0.42f, 160, 0.06f, 1.0f, rng);
    Normalize(b, 0.5f);
    Drive(b, 3.2f);
    Room(b, 0.7f, 0.4f, 0.25f, 0.3f);
    return Finish(std::move(b), 0.95f);
}

[[maybe_unused]] const bool kMonsterSounds = SoundRecipes::Register({
    {"monster_growl", MonsterGrowl, -8},
    {"monster_attack", MonsterAttack, -5},
});

}  // namespace
}  // namespace game
