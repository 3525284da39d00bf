#pragma once
// Runs the sound once a frame: moves the mixer's clock on by the real frame
// time, then, once everything has moved, hands source and listener places to
// the mixer. Sounds played at a point end with the scene that played them.
#include "platform/core/EngineSystem.h"

namespace eng {

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    int Order() const override { return 900; }
    void BeginFrame(World& world) override;
    void Render(World& world) override;
    void OnSceneUnloading(World& world) override;
};

}  // namespace eng
