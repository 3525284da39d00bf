// The player's body: pain, the heart and the breath.
#include <cmath>

#include "platform/audio/SoundParts.h"
#include "platform/audio/SoundRecipes.h"

namespace game {
namespace {

using namespace eng::synth;

using T = Biquad::Type;

Generated Damage(Rng& rng) {
    Buffer b = Silence(0.7f);
    Thud(b, 0, 130, 0.07f, 1.0f, rng);
    AddChirp(b, 0, 0.22f, 95, 45, 0.9f, 0.001f, 0.08f);
    Biquad slap(T::BandPass, 1200, 0.8f);
    AddNoise(b, 0, 0.06f, 0.6f, 0.0005f, 0.015f, &slap, rng);
    // The player's grunt, forced out of the chest.
    ThroatSettings grunt;
    grunt.start = 0.025f;
    grunt.duration = 0.38f;
    grunt.pitchFrom = rng.Range(125, 140);
    grunt.pitchTo = 85;
    grunt.jitter = 0.05f;
    grunt.roughness = 0.3f;
    grunt.breath = 0.25f;
    grunt.attack = 0.02f;
    grunt.hold = 0.1f;
    grunt.release = 0.25f;
    grunt.level = 0.9f;
    grunt.formants = {{620, 4, 1.0f}, {1150, 5, 0.6f}, {2450, 6, 0.3f}};
    Throat(b, grunt, rng);
    Drive(b, 1.5f);
    Room(b, 0.4f, 0.5f, 0.15f, 0.15f);
    return Finish(std::move(b), 0.92f);
}

Generated Heartbeat(Rng& rng) {
    // One beat at a frightened 80 a minute; loops seamlessly.
    Buffer b = Silence(0.75f);
    AddChirp(b, 0.0f, 0.16f, 62, 38, 1.0f, 0.006f, 0.05f);
    Thud(b, 0.0f, 90, 0.04f, 0.5f, rng);
    AddChirp(b, 0.26f, 0.13f, 78, 48, 0.7f, 0.005f, 0.035f);
    Thud(b, 0.26f, 110, 0.03f, 0.35f, rng);
    // A soft knock on top, so that small speakers, which cannot play the
    // low thump, still carry the beat.
    std::vector<Mode> knock = {{115, 0.035f, 1.0f}, {230, 0.02f, 0.5f}, {340, 0.012f, 0.25f}};
    Strike(b, 0.0f, knock, 0.35f, 0.2f, rng);
    Strike(b, 0.26f, knock, 0.25f, 0.25f, rng);
    Biquad chest(T::LowPass, 420, 0.7f);
    chest.Run(b);
    Normalize(b, 0.95f);
    FadeEdges(b, 0.0f, 0.05f);
    return {1, std::move(b)};
}

Generated Breathing(Rng& rng) {
    // Scared breathing: a shaky inhale through the mouth, a sighing exhale.
    Buffer b = Silence(3.2f);
    auto breath = [&](float at, float duration, std::vector<Formant> formants, float level, float attack,
                      float release, float voice) {
        ThroatSettings s;
        s.start = at;
        s.duration = duration;
        s.pitchFrom = 150;
        s.pitchTo = 120;
        s.voiced = voice;
        s.breath = 1.0f;
        s.roughness = 0.35f;  // the tremble
        s.roughRate = 9;
        s.jitter = 0.04f;
        s.attack = attack;
        s.release = release;
        s.hold = duration - attack - release;
        s.level = level;
        s.formants = std::move(formants);
        Throat(b, s, rng);
    };
    breath(0.1f, 1.2f, {{500, 1.2f, 0.6f}, {1150, 1.0f, 1.0f}, {2400, 1.6f, 0.7f}}, 0.9f, 0.35f, 0.35f, 0.0f);
    breath(1.45f, 1.5f, {{700, 1.0f, 1.0f}, {1500, 1.2f, 0.7f}, {2600, 1.8f, 0.3f}}, 1.0f, 0.15f, 0.8f, 0.06f);
    Biquad hp(T::HighPass, 160, 0.7f);
    hp.Run(b);
    // Breath is warm, not hiss.
    Biquad soft(T::HighShelf, 3500, 0.7f, -9.0f);
    soft.Run(b);
    Normalize(b, 0.8f);
    return {1, std::move(b)};
}

[[maybe_unused]] const bool kBodySounds = SoundRecipes::Register({
    {"damage", Damage, -6},
    {"heartbeat", Heartbeat, -9},
    {"breathing", Breathing, -13},
});

}  // namespace
}  // namespace game
