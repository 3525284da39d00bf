#pragma once
// A held item's few saved values (the flashlight's charge, the candle's
// height) as text, for a save system outside the game to keep and hand back.
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class SaveHelper : public Component {
public:
    std::vector<std::string> Values;

    void SetValues(std::vector<std::string> values) { Values = std::move(values); }
    std::vector<std::string> HandlerGetValues() const { return Values; }
    int ValuesCount() { return static_cast<int>(Values.size()); }
    // Asks the items on this object for their values.
    void CallScriptGetValues();
    // Hands saved values back to the items on this object.
    void LoadSavedValues(const std::vector<std::string>& values);
};

}  // namespace game
