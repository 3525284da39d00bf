#pragma once
// Advances every pending web request once a frame, before the frame's
// updates, so that a request that finished is seen by this frame's code.
#include "platform/core/EngineSystem.h"

namespace eng {

class WebRequestSystem : public EngineSystem {
public:
    void BeginFrame(World& world) override;
};

}  // namespace eng
