#pragma once
// Input in the world's frame: first the input script (if one plays), then the
// frame boundary that turns what happened into this frame's states. Both run
// on real frame time, so a script goes on while the game is paused.
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputScriptPlayer.h"

namespace eng {

class InputSystem : public EngineSystem {
public:
    // Before every other system: they may read input in their BeginFrame.
    int Order() const override { return -100; }
    void BeginFrame(World& world) override;

    // Loads and starts a script; a bad file writes one console error.
    bool PlayScript(const std::string& path);
    // True when no script plays or the one playing is over.
    bool scriptFinished() const { return !player_.playing(); }
    InputScriptPlayer& scriptPlayer() { return player_; }

private:
    InputScriptPlayer player_;
};

}  // namespace eng
