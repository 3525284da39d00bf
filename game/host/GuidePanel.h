#pragma once
// What the host bridge needs of the guide panel that its "myguide" template
// carries: filling it in, and closing it as the player would.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class GuidePanel : public Component {
public:
    virtual void init(const std::string& titile, const std::string& desc, int state, bool next) = 0;
    virtual void onDestroyClick() = 0;
};

}  // namespace game
