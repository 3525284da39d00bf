#pragma once
// Writes the player's settings file with the default bindings when it does
// not exist yet (the very first start, or a level started without passing
// through the menu), so that the level can be played at once. It runs when
// the level is created, before the game manager opens the file.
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
    // Writes `name` with the defaults unless it exists; true when it wrote it.
    static bool WriteDefaultsIfMissing(const std::string& name);
};

}  // namespace game
