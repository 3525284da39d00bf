#include "platform/audio/SoundGenerator.h"

#include <charconv>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Log.h"

namespace eng {

namespace synth {
const std::vector<RecipeEntry>& Recipes() {
    static const std::vector<RecipeEntry> recipes = {
        {"footstep_wood", FootstepWood},       {"footstep_concrete", FootstepConcrete},
        {"footstep_carpet", FootstepCarpet},   {"footstep_metal", FootstepMetal},
        {"footstep_dirt", FootstepDirt},       {"footstep_water", FootstepWater},
        {"footstep_ladder", FootstepLadder},   {"door_open", DoorOpen},
        {"door_close", DoorClose},             {"door_locked", DoorLocked},
        {"door_unlock", DoorUnlock},           {"drawer_open", DrawerOpen},
        {"drawer_close", DrawerClose},         {"switch_on", SwitchOn},
        {"switch_off", SwitchOff},             {"lever", Lever},
        {"keypad_beep", KeypadBeep},           {"keypad_granted", KeypadGranted},
        {"keypad_denied", KeypadDenied},       {"flashlight_click", FlashlightClick},
        {"pickup", Pickup},                    {"gun_shot", GunShot},
        {"gun_empty", GunEmpty},               {"gun_reload", GunReload},
        {"damage", Damage},                    {"heartbeat", Heartbeat},
        {"breathing", Breathing},              {"monster_growl", MonsterGrowl},
        {"monster_attack", MonsterAttack},     {"candle_blow", CandleBlow},
        {"wind", Wind},                        {"drone", Drone},
        {"jumpscare", Jumpscare},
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
