/*
 * Passes the world's unscaled frame time to whichever host channel is current.
 */
#include "platform/host/HostChannelSystem.h"

#include "platform/core/World.h"
#include "platform/host/HostChannel.h"

namespace eng {

void HostChannelSystem::BeginFrame(World& world) { HostChannel::UpdateCurrent(world.time().unscaledDeltaTime); }

}  // namespace eng
