#pragma once
// A light (or anything) that is on only while the player stands in the trigger.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class lightoff : public Component {
public:
    Ref<SceneObject> light;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Set(const Collider& other, bool active);
    bool inert_ = false;
};

}  // namespace game
