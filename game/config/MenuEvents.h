#pragma once
// The label side of a menu button: recolours its text on request. (The
// hover, press and hold looks of the options menu join this class later.)
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace eng {
class Text;
}

namespace game {

class MenuEvents : public Component {
public:
    bool holdColor = false;  // on: the label keeps its colour

    // Sets the label's text colour from an HTML colour ("Black", "#20c0ff");
    // a text that is no colour gives a fully transparent label. The label is
    // the text on this object, else on its first child.
    void ChangeTextColor(const std::string& color);

private:
    Text* Label() const;
};

}  // namespace game
