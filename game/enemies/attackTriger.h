#pragma once
// A second reach volume that lands one more blow as the player slips out of
// it: the blow hurts only if the monster's main reach still holds him.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class ZombieAI;

class attackTriger : public Component {
public:
    Ref<ZombieAI> zombieai;
    bool enter = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace game
