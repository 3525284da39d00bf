#pragma once
// Helpers on a lever's handle: it does not collide with the listed objects,
// its body stays kinematic while held, and it can write its angle for tuning.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class LeverAngle : public Component {
public:
    std::vector<Ref<SceneObject>> IgnoreColliders;
    bool DebugEulerAngle = false;
    float angleStop = 0;               // not consulted
    Ref<SceneObject> SwitcherInteract;  // not consulted
    bool hold = false;

    void Start() override;
    void Update() override;
};

}  // namespace game
