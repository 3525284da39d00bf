/*
 * Prepares a world for a run: input is cleared, the audio device opened, the systems requested in
 * turn and the host channel made current. InstallSystems takes its choices, silent audio and the
 * kind of host, from the run's options. ShutdownSystems clears just the current host channel.
 * StartScript and ScriptFinished both work through the world's InputSystem, the first to begin a
 * script and the second to ask whether it has ended.
 */
#include "app/runtime/Systems.h"

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "game/host/HostDelivery.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/host/HostChannel.h"
#include "platform/host/HostChannelSystem.h"
#include "platform/host/HostOptions.h"
#include "platform/net/WebRequestSystem.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace app {

void InstallSystems(eng::World& world, const Options& options) {
    // Input is reached through static calls rather than through the world, so state from an
    // earlier run has to be cleared here.
    eng::Input::Reset();
    world.System<eng::InputSystem>();
    // A headless run never touches a sound card; its sounds still play, silently, into the play log.
    if (options.headless)
        eng::AudioDevice::Instance().OpenSilent();
    else
        eng::AudioDevice::Instance().EnsureOpen();
    world.System<eng::AudioSystem>();
    world.System<eng::PhysicsWorld>();
    world.System<eng::NavigationSystem>();
    world.System<eng::AnimationSystem>();
    world.System<eng::UiSystem>();
    // Also headless: it decides what each camera sees, though nothing is drawn.
    world.System<eng::Renderer>();
    world.System<eng::WebRequestSystem>();
    world.System<eng::HostChannelSystem>();
    eng::HostOptions host = eng::HostOptions::Resolve(options.hostArgs);
    auto channel = eng::HostChannel::Create(host.kind, host);
    // Delivery is installed before the channel becomes current, so code that asks for the current
    // channel finds it ready. The channel is moved away on the next line and must not be used here
    // after that.
    game::InstallHostDelivery(*channel);
    eng::HostChannel::SetCurrent(std::move(channel));
}

void ShutdownSystems(eng::World& world) {
    (void)world;
    eng::HostChannel::SetCurrent(nullptr);
}

bool StartScript(eng::World& world, const std::string& path) {
    if (!world.System<eng::InputSystem>().PlayScript(path)) return false;
    eng::Log::Info("Playing input script " + path);
    return true;
}

// A world without an input system counts as finished, so a caller waiting for the script's end is
// not held up.
bool ScriptFinished(eng::World& world) {
    auto* input = world.FindSystem<eng::InputSystem>();
    return !input || input->scriptFinished();
}

}  // namespace app
