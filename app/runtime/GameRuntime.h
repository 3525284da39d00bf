#pragma once
// Starts the engine for the game: data and assets folders, the world with its
// subsystems, the host channel, the first scene and an input script; then
// steps frames until the run's bound or a quit.
#include <memory>

#include "app/runtime/Options.h"
#include "platform/core/World.h"

namespace app {

class GameRuntime {
public:
    explicit GameRuntime(Options options);
    ~GameRuntime();

    // False when the start failed (the reason is on the console).
    bool Start();
    // One frame; false once the run should end.
    bool Step(float deltaSeconds);
    // The whole headless run; returns the process exit status.
    int RunHeadless();

    eng::World& world() { return *world_; }
    const Options& options() const { return options_; }
    bool scriptFailed() const { return scriptFailed_; }

private:
    bool Bounded() const;

    Options options_;
    std::unique_ptr<eng::World> world_;
    int frames_ = 0;
    bool scriptFailed_ = false;
};

}  // namespace app
