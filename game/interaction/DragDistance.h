#pragma once
// How far in front of the camera this object is carried, whatever the
// distance it was picked up from.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class DragDistance : public Component {
public:
    float dragDistance = 1.5f;
};

}  // namespace game
