#pragma once
// Clips made from a name instead of a file: "gen:footstep_wood", and variants
// of it with a different seed, "gen:footstep_wood:2". The same name gives the
// same samples on every run. 44.1 kHz; mono (placeable) unless noted.
//
//   steps      footstep_wood, footstep_concrete, footstep_carpet, footstep_metal,
//              footstep_dirt, footstep_water, footstep_ladder
//   the house  door_open, door_close, door_locked, door_unlock, drawer_open,
//              drawer_close, switch_on, switch_off, lever, keypad_beep,
//              keypad_granted, keypad_denied, flashlight_click, pickup,
//              gun_shot, gun_empty, gun_reload
//   bodies     damage, heartbeat (one beat, loops at 80 a minute), breathing
//              (one breath, loops), monster_growl, monster_attack, candle_blow
//   beds       wind (8 s), drone (12 s): stereo, loop without a seam; jumpscare
//
// Variants of a step ("gen:footstep_wood:1" ... ":4") make a good random set.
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
