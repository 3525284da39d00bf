#pragma once
// Brings a node tilted by the landing kick back to rest, after everything
// else has moved it this frame.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace game {

class StabilizeKickback : public Component {
public:
    float returnSpeed = 2.0f;
    Ref<SceneObject> myTransform;  // the node to calm; its own node when unset

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
