#include "platform/audio/SoundGenerator.h"

#include <charconv>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Log.h"

namespace eng {

namespace synth {
const std::vector<RecipeEntry>& Recipes() {
    static const std::vector<RecipeEntry> recipes = {
        // Steps (the game plays them at 0.1 to 0.5).
        {"footstep_wood", FootstepWood, -11},
        {"footstep_concrete", FootstepConcrete, -11},
        {"footstep_carpet", FootstepCarpet, -15},
        {"footstep_metal", FootstepMetal, -10},
        {"footstep_dirt", FootstepDirt, -12},
        {"footstep_water", FootstepWater, -12},
        {"footstep_ladder", FootstepLadder, -11},
        // The house.
        {"door_open", DoorOpen, -10},
        {"door_close", DoorClose, -8},
        {"door_locked", DoorLocked, -10},
        {"door_unlock", DoorUnlock, -11},
        {"drawer_open", DrawerOpen, -12},
        {"drawer_close", DrawerClose, -11},
        {"switch_on", SwitchOn, -14},
        {"switch_off", SwitchOff, -14},
        {"lever", Lever, -9},
        {"keypad_beep", KeypadBeep, -16},
        {"keypad_granted", KeypadGranted, -14},
        {"keypad_denied", KeypadDenied, -13},
        {"flashlight_click", FlashlightClick, -15},
        {"pickup", Pickup, -13},
        {"gun_shot", GunShot, -3},
        {"gun_empty", GunEmpty, -15},
        {"gun_reload", GunReload, -12},
        // Bodies.
        {"damage", Damage, -6},
        {"heartbeat", Heartbeat, -9},
        {"breathing", Breathing, -13},
        {"monster_growl", MonsterGrowl, -8},
        {"monster_attack", MonsterAttack, -5},
        {"candle_blow", CandleBlow, -14},
        // Beds and stings.
        {"wind", Wind, -14},
        {"drone", Drone, -13},
        {"jumpscare", Jumpscare, -3},
    };
    return recipes;
}
}  // namespace synth

bool SoundGenerator::IsGeneratedName(std::string_view name) { return name.substr(0, kPrefix.size()) == kPrefix; }

std::shared_ptr<AudioClip> SoundGenerator::Generate(const std::string& name) {
    if (!IsGeneratedName(name)) {
        Log::Error("Audio: '" + name + "' is not a generated sound name");
        return nullptr;
    }
    std::string_view rest = std::string_view(name).substr(kPrefix.size());
    std::string_view base = rest;
    auto colon = rest.find(':');
    if (colon != std::string_view::npos) {
        base = rest.substr(0, colon);
        std::string_view variant = rest.substr(colon + 1);
        unsigned value = 0;
        auto [end, err] = std::from_chars(variant.data(), variant.data() + variant.size(), value);
        if (variant.empty() || err != std::errc() || end != variant.data() + variant.size()) {
            Log::Error("Audio: generated sound '" + name + "' has a variant that is not a number");
            return nullptr;
        }
    }
    for (const auto& entry : synth::Recipes()) {
        if (base != entry.name) continue;
        // The seed covers the variant, so "x" and "x:2" differ and each is stable.
        synth::Rng rng(synth::Hash(rest.data(), rest.size()));
        synth::Generated g = entry.recipe(rng);
        synth::SetLoudness(g.samples, g.channels, entry.loudness);
        return AudioClip::FromSamples(name, synth::kRate, g.channels, std::move(g.samples));
    }
    Log::Error("Audio: there is no generated sound called '" + name + "'");
    return nullptr;
}

std::vector<std::string> SoundGenerator::Names() {
    std::vector<std::string> names;
    for (const auto& entry : synth::Recipes()) names.push_back(std::string(kPrefix) + entry.name);
    return names;
}

}  // namespace eng
