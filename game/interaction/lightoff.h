#pragma once
// A light (or anything) that is on only while the player stands in the trigger.
#include "game/GameNamespace.h"
#include "game/interaction/PlayerTrigger.h"

namespace game {

class lightoff : public PlayerTrigger {
public:
    Ref<SceneObject> light;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Set(const Collider& other, bool active);
};

}  // namespace game
