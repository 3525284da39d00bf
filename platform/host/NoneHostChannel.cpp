#include "platform/host/NoneHostChannel.h"

#include "platform/core/Log.h"

namespace eng {

std::optional<HostValue> NoneHostChannel::Answer(const HostCall& call) {
    // Said once: getters may be asked every frame.
    if (!told_) {
        told_ = true;
        Log::Info("No host activity: " + call.operation + " and later host calls answer with defaults");
    }
    return std::nullopt;
}

}  // namespace eng
