#pragma once
// What owns the level's or the menu's settings file and offers it to the
// rest of the game: the settings access of the menus (ConfigActionManager)
// and the level's game manager. The input table and the options menu reach
// the file through this, whichever of the two their scene has.
//
// A component implements it next to Component and supplies its
// ConfigManager, its copy of the key names and its refresh flag; the
// forwarders below are shared.
#include <string>
#include <vector>

#include "game/config/ConfigManager.h"

namespace game {

class ConfigOwner {
public:
    virtual ~ConfigOwner() = default;

    virtual Kestrune::Configuration::ConfigManager& Config() = 0;
    virtual const Kestrune::Configuration::ConfigManager& Config() const = 0;
    // The key names copied from the settings file at start, in file order.
    virtual const std::vector<std::string>& ConfigKeyNames() const = 0;
    // The owner's showDebug: gates the debug lines of the input table too.
    virtual bool ConfigDebug() const = 0;
    // Raised for a short while after the options were applied.
    virtual void Refresh() = 0;
    virtual bool GetRefreshStatus() const = 0;

    void Serialize(const std::string& section, const std::string& key, const std::string& value) {
        Config().Serialize(section, key, value);
    }
    std::string Deserialize(const std::string& section, const std::string& key) const {
        return Config().Deserialize(section, key);
    }
    bool ContainsSection(const std::string& section) const { return Config().ContainsSection(section); }
    bool ContainsSectionKey(const std::string& section, const std::string& key) const {
        return Config().ContainsSectionKey(section, key);
    }
    bool ContainsKeyValue(const std::string& section, const std::string& key, const std::string& value) const {
        return Config().ContainsKeyValue(section, key, value);
    }
    void RemoveSectionKey(const std::string& section, const std::string& key) {
        Config().RemoveSectionKey(section, key);
    }
    bool ExistFile(const std::string& name) const { return Config().ExistFile(name); }
    int GetKeysSectionCount(const std::string& section) const { return Config().GetSectionKeys(section); }
    // The index-th copied key name; "" outside the list.
    std::string GetKey(int index) const;
    int GetKeysCount() const { return static_cast<int>(Config().ConfigKeysCache.size()); }
};

}  // namespace game
