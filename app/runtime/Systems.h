#pragma once
// Which engine subsystems a run of the game plugs into its world.
#include <string>

#include "app/runtime/Options.h"

namespace eng {
class World;
}

namespace app {

void InstallSystems(eng::World& world, const Options& options);
void ShutdownSystems(eng::World& world);
bool StartScript(eng::World& world, const std::string& path);
bool ScriptFinished(eng::World& world);

}  // namespace app
