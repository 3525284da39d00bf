#pragma once
// Sound parts that several generated sounds share: a hinge creak, a small
// metal click, a piezo tone, a throat (for breath, grunts and the monster),
// a shower of grains (gravel, rattles), a scrape and a drive.
#include <vector>

#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SoundSynth.h"

namespace eng::synth {

// The last step of a mono sound: its silent tail trimmed, its peak set.
Generated Finish(Buffer b, float peak);

// A soft low-passed knock: a heel, a body landing, a door settling.
void Thud(Buffer& out, float at, float cutoff, float decay, float level, Rng& rng);

// Stick-slip friction: a pulse train whose rate goes through `rates` (Hz,
// spread evenly over the duration) rings `body`; `level` follows a smooth
// swell. `irregular` (0..1) scatters the pulses: a hinge is fairly even, a
// loaded floorboard crackles. Gives hinge groans and board creaks.
void Creak(Buffer& out, float start, float duration, const std::vector<float>& rates,
           const std::vector<Mode>& body, float level, Rng& rng, float irregular = 0.1f);

// A tiny, hard metal click (latches, switches, triggers); `pitch` scales it.
void MetalClick(Buffer& out, float start, float level, float pitch, Rng& rng);

// A tone made of odd harmonics (1/k), like a buzzer or a piezo beeper.
void Tone(Buffer& out, float start, float duration, float frequency, float level, int harmonics,
          float attack, float release);

struct Formant {
    float frequency;
    float q;
    float gain;
};

struct ThroatSettings {
    float start = 0, duration = 1;
    float pitchFrom = 100, pitchTo = 100;  // Hz, glide over the duration
    float jitter = 0.02f;                  // random pitch wander, fraction
    float subharmonic = 0;                 // level of a half-pitch growl
    float roughness = 0;                   // depth of a fast amplitude flutter
    float roughRate = 25;                  // Hz
    float breath = 0.1f;                   // noise next to the voiced sound
    float voiced = 1.0f;
    float attack = 0.05f, hold = 0.5f, release = 0.3f;
    float level = 1.0f;
    std::vector<Formant> formants;
};

// A voiced sound through a set of formant filters.
void Throat(Buffer& out, const ThroatSettings& s, Rng& rng);

// `count` tiny noise grains spread over `duration` (denser at first), each
// band-passed between `lowHz` and `highHz`.
void Grains(Buffer& out, float start, float duration, int count, float lowHz, float highHz, float level,
            Rng& rng);

// Band-passed noise with a grainy wobble: wood sliding on wood, a key in a
// lock, a magazine pushed home.
void Scrape(Buffer& out, float at, float duration, float centre, float q, float level, Rng& rng);

// Soft clipping that thickens a voice: pain, a growl.
void Drive(Buffer& b, float amount);

}  // namespace eng::synth
