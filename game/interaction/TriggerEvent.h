#pragma once
// The first time the player walks into its trigger, its bound actions run.
#include "game/GameNamespace.h"
#include "game/interaction/PlayerTrigger.h"
#include "platform/core/EventHook.h"

namespace game {

class TriggerEvent : public PlayerTrigger {
public:
    EventHook triggerEvent;
    bool isPlayed = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
