#pragma once
// The first time the player walks into its trigger, its bound actions run.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/EventHook.h"

namespace game {

class TriggerEvent : public Component {
public:
    EventHook triggerEvent;
    bool isPlayed = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool inert_ = false;
};

}  // namespace game
