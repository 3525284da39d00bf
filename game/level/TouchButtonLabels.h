#pragma once
// The on-screen buttons' captions in the player's language. The buttons are
// made with English captions; each one is shown through ShownText, looked up
// again when the language changes.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class TouchButtonLabels : public Component {
public:
    void Start() override;
    void Update() override;

private:
    void Apply();
    std::string applied_;  // the language the captions were last put in
};

}  // namespace game
