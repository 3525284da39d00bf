#pragma once
#include "app/runtime/GameRuntime.h"

namespace app {

// Runs the game in a window until it is closed or the run's bound is reached;
// falls back to a headless run when no window can be made. Returns the exit status.
int RunWindowed(GameRuntime& runtime);

}  // namespace app
