#pragma once
// Removes its object some seconds after it starts (a spent effect, a figure
// that has done its scare).
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class DestroyAfter : public Component {
public:
    float destroyAfter = 10.0f;

    void Start() override;
};

}  // namespace game
