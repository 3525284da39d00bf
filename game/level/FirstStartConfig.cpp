#include "game/level/FirstStartConfig.h"

#include "game/config/ConfigManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace game {

using Kestrune::Configuration::ConfigManager;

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

bool FirstStartConfig::WriteDefaultsIfMissing(const std::string& name) {
    ConfigManager config;
    if (!ConfigManager::IsSafeConfigName(name)) {
        Log::Error("FirstStartConfig: \"" + name + "\" is not a plain configuration name; nothing written");
        return false;
    }
    if (config.ExistFile(name)) return false;
    // Nobody has this file open (it does not exist), so the shared table
    // starts empty and the new file holds exactly the defaults.
    ConfigManager::ResetShared();
    config.Setup(false, name);
    for (const auto& [action, key] : DefaultBindings()) ConfigManager::UpdateDictionary("Input", action, key);
    config.WriteDictionary();
    Log::Info("Wrote the default settings file " + ConfigManager::filename);
    return true;
}

void FirstStartConfig::Awake() { WriteDefaultsIfMissing(ConfigName); }

REGISTER_COMPONENT(FirstStartConfig, t) { t.Field("ConfigName", &FirstStartConfig::ConfigName); }

}  // namespace game
