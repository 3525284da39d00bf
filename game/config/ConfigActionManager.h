#pragma once
// Settings-file access for scenes without a game manager (the main menu):
// the options menu reads and writes the file through this.
#include <string>
#include <vector>

#include "game/config/ConfigOwner.h"
#include "platform/core/Component.h"

namespace game {

class ConfigActionManager : public Component, public ConfigOwner {
public:
    Kestrune::Configuration::ConfigManager config;
    std::vector<std::string> ConfigKeys;  // key names of the file, copied at start
    std::string ConfigName = "GameConfig";
    bool showDebug = false;
    std::string configName;               // the stored "GameConfig"
    bool UsePlayerPrefs = false;
    bool refreshStatus = false;           // on for 1 second after Refresh

    static constexpr float kRefreshSeconds = 1.0f;

    void Start() override;

    Kestrune::Configuration::ConfigManager& Config() override { return config; }
    const Kestrune::Configuration::ConfigManager& Config() const override { return config; }
    const std::vector<std::string>& ConfigKeyNames() const override { return ConfigKeys; }
    bool ConfigDebug() const override { return showDebug; }
    void Refresh() override;
    bool GetRefreshStatus() const override { return refreshStatus; }

private:
    Routine RefreshTimer();
    RoutineId refreshTimer_ = 0;
};

}  // namespace game
