#pragma once
// Routes the host's messages ("RewardSuccess") to the scene object they
// name, as a message by name on the current world.
#include "game/GameNamespace.h"

namespace eng {
class HostChannel;
}

namespace game {

void InstallHostDelivery(HostChannel& channel);

}  // namespace game
