#pragma once
// The recipes behind the generated sounds ("gen:NAME"), registered by the
// game: one function per sound, which takes the seeded random source of its
// name and returns mono or stereo samples at synth::kRate. The generator
// sets each result to the loudness its registration gives, so the whole set
// stays balanced where it is registered: a beep is not louder than a
// gunshot, carpet is softer than stone.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundSynth.h"

namespace eng::synth {

struct Generated {
    int channels = 1;
    Buffer samples;  // interleaved when stereo
};

using Recipe = Generated (*)(Rng&);

struct RecipeEntry {
    std::string name;  // after "gen:", e.g. "door_open"
    Recipe recipe = nullptr;
    float loudness = -12;  // strongest 50 ms, in dB of full scale
};

class SoundRecipes {
public:
    // Adds recipes; a name already taken keeps its first recipe and gets one
    // console error. True when every entry was added, so that a registration
    // can initialise a static.
    static bool Register(std::initializer_list<RecipeEntry> entries);
    // Null when no recipe has that name.
    static const RecipeEntry* Find(std::string_view name);
    static const std::vector<RecipeEntry>& All();
};

}  // namespace eng::synth
