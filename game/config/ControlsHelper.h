#pragma once
// Sits on the controls list of the options menu and knows, for each action,
// its name, its default key and the button that shows its key. The list is
// normally filled in the level data; when it has fewer entries than the
// list has rows, it is built from the rows: the row's name is the action,
// its second child the button, and the button's label the default key.
#include <vector>

#include "game/config/InputItem.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Component.h"

namespace game {

class ControlsHelper : public Component {
public:
    std::vector<InputItem> InputsList;
    std::vector<Ref<SceneObject>> InputsCache;  // the rows found at start
    Kestrune::Parser::ParsePrimitives parser;

    void Start() override;
};

}  // namespace game
