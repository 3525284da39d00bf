#pragma once
// Clips made from a name instead of a file: "gen:footstep_wood", and variants
// of it with a different seed, "gen:footstep_wood:2". The same name gives the
// same samples on every run. The recipes behind the names are registered
// (SoundRecipes.h): the game's live next to what plays them (footsteps in
// game/player, doors in game/interaction, the monster in game/enemies ...).
// 44.1 kHz; mono (placeable) unless the recipe makes stereo.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;

class SoundGenerator {
public:
    static constexpr std::string_view kPrefix = "gen:";

    static bool IsGeneratedName(std::string_view name);
    // Null, with one console error, for a name no recipe answers to.
    static std::shared_ptr<AudioClip> Generate(const std::string& name);
    // Every generated name without a variant, e.g. "gen:door_open".
    static std::vector<std::string> Names();
};

}  // namespace eng
