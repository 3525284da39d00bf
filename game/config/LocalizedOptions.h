#pragma once
// Shows a drop-down's options in the current language. The options' own
// texts, as level data gives them, are the keys: they stay what the game
// compares ("Custom", a preset's name) while the player reads the entry of
// the localization table (falling back to the key).
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class LocalizedOptions : public Component {
public:
    std::vector<std::string> keys;  // taken from the drop-down's options at creation

    void Awake() override;
    void Update() override;

    // The key of option `position`; "" outside the list.
    std::string KeyAt(int position) const;
};

}  // namespace game
