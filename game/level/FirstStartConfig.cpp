/*
 * Passes one table of default bindings to the settings file setup, either when the component wakes
 * or through a static call that needs no component, and logs an error if an existing file is still
 * unusable afterwards.
 */
#include "game/level/FirstStartConfig.h"

#include "game/config/ConfigManager.h"
#include "game/config/SettingsFileCheck.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace game {

using Kestrune::Configuration::ConfigManager;

// Built on the first call and kept for the whole run, so the returned reference stays valid. A
// vector of pairs holds the order, which a map would lose.
const std::vector<std::pair<std::string, std::string>>& FirstStartConfig::DefaultBindings() {
    static const std::vector<std::pair<std::string, std::string>> bindings = {
        {"Forward", "W"},       {"Backward", "S"},    {"Left", "A"},         {"Right", "D"},
        {"Jump", "Space"},      {"Run", "LeftShift"}, {"Crouch", "LeftControl"},
        {"LeanLeft", "Z"},      {"LeanRight", "C"},   {"Zoom", "Mouse1"},
        {"Use", "E"},           {"Pickup", "Q"},      {"Throw", "G"},        {"Examine", "X"},
        {"Fire", "Mouse0"},     {"Inventory", "Tab"}, {"Flashlight", "F"},   {"Reload", "R"},
    };
    return bindings;
}

// False does not tell whether the file is usable; Awake reads `usable` for that.
bool FirstStartConfig::WriteDefaultsIfMissing(const std::string& name) {
    return Kestrune::Configuration::SetUpSettingsFile(name, DefaultBindings()).wroteDefaults;
}

void FirstStartConfig::Awake() {
    const auto setup = Kestrune::Configuration::SetUpSettingsFile(ConfigName, DefaultBindings());
    // A missing file is reported by the game manager when it looks for it; an
    // unusable one that stayed in place would pass its look unnoticed.
    if (!setup.usable && ConfigManager().ExistFile(ConfigName))
        Log::Error("Player will not move if GameConfig does not exist in Data folder");
}

REGISTER_COMPONENT(FirstStartConfig, t) { t.Field("ConfigName", &FirstStartConfig::ConfigName); }

}  // namespace game
