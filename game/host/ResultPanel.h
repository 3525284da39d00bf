#pragma once
// What the host bridge needs of the game-over/win panel that its
// "mygameover" template carries: filling it in.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class ResultPanel : public Component {
public:
    virtual void init(const std::string& titile, const std::string& desc, int state) = 0;
};

}  // namespace game
