#pragma once
// The result panel (template "mygameover") that the host bridge shows when a
// level is lost or won. The bridge fills it with `init` before stretching it
// over its parent.
//
// Filled in so far: the title, the message and the outcome. The buttons
// (revive, back to the menu, win) and their rewarded video join with the rest
// of the level-outcome flow.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class MyGameover : public Component {
public:
    Ref<Text> titile;  // design-time; the title label
    Ref<Text> desc;    // design-time; the message label
    int state = 0;     // 0 failure, 1 win

    void init(const std::string& titile, const std::string& desc, int state);
};

}  // namespace game
