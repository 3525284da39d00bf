#include "app/runtime/Systems.h"

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/host/HostChannel.h"
#include "platform/host/HostChannelSystem.h"
#include "platform/host/HostOptions.h"
#include "platform/net/WebRequestSystem.h"

namespace app {

namespace {
// Feeds input to the frame: the script first, then the frame boundary that
// turns what happened into this frame's states.
class ScriptedInput : public eng::EngineSystem {
public:
    int Order() const override { return -100; }
    void BeginFrame(eng::World& world) override {
        player.Step(world.time().unscaledDeltaTime);
        eng::Input::BeginFrame(world.time().unscaledDeltaTime);
    }
    eng::InputScriptPlayer player;
};
}  // namespace

void InstallSystems(eng::World& world, const Options& options) {
    eng::Input::Reset();
    world.System<ScriptedInput>();
    world.System<eng::WebRequestSystem>();
    world.System<eng::HostChannelSystem>();
    eng::HostOptions host = eng::HostOptions::Resolve(options.hostArgs);
    eng::HostChannel::SetCurrent(eng::HostChannel::Create(host.kind, host));
}

void ShutdownSystems(eng::World& world) {
    (void)world;
    eng::HostChannel::SetCurrent(nullptr);
}

bool StartScript(eng::World& world, const std::string& path) {
    auto& input = world.System<ScriptedInput>();
    if (!input.player.PlayFile(path)) return false;
    eng::Log::Info("Playing input script " + path);
    return true;
}

bool ScriptFinished(eng::World& world) {
    auto* input = world.FindSystem<ScriptedInput>();
    return !input || input->player.finished();
}

}  // namespace app
