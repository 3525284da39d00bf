#pragma once
// Phone builds only: the Java host channel on the activity SDL runs in.
#include <memory>

#include "platform/host/HostChannel.h"

namespace eng {

// Connects to the game's Java bridge class through the Java machine SDL's
// activity lives in; the none channel (after one console error) when the
// bridge is missing.
std::unique_ptr<HostChannel> CreateAndroidHostChannel();

}  // namespace eng
