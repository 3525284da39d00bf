#pragma once
// The held arms lag a little behind the look motion and drift back.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class DelayEffect : public Component {
public:
    float amount = 0.02f;
    float maxAmount = 0.03f;
    float smooth = 3.0f;
    Vec3 def{0, 0, 0};  // the node's local position at start
    bool isEnabled = false;

    void Start() override;
    void Update() override;
};

}  // namespace game
