#pragma once
// Updates the current host channel once a frame with real time: posted host
// messages reach the game before the frame's updates, and the host's panels
// keep counting down while the game is paused.
#include "platform/core/EngineSystem.h"

namespace eng {

class HostChannelSystem : public EngineSystem {
public:
    void BeginFrame(World& world) override;
};

}  // namespace eng
