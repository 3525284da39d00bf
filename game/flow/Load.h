#pragma once
// A control of the loading scene that goes on to the menu.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class Load : public Component {
public:
    void Loading();
};

}  // namespace game
