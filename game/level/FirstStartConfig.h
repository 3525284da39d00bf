#pragma once
// Sets the player's settings file up before the game manager opens it, so
// that the level can be played at once: the default bindings when the file
// does not exist yet (the very first start, or a level started without
// passing through the menu), a fresh default file in place of an unusable
// one, and the default of every action the file lost (SettingsFileCheck).
#include <string>
#include <utility>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class FirstStartConfig : public Component {
public:
    std::string ConfigName = "GameConfig";

    void Awake() override;

    // The default binding of every action, in the order the file lists them.
    static const std::vector<std::pair<std::string, std::string>>& DefaultBindings();
    // Sets `name` up; true when it wrote a fresh default file.
    static bool WriteDefaultsIfMissing(const std::string& name);
};

}  // namespace game
