#include "app/runtime/GameRuntime.h"

#include "app/runtime/SoakRun.h"
#include "app/runtime/Systems.h"

#include <filesystem>

#include "game/flow/StartScene.h"
#include "game/flow/TimedRewards.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

namespace app {

GameRuntime::GameRuntime(Options options) : options_(std::move(options)) {
    // Before anything is written, the window's lines included. Quiet hides
    // information only: a warning or an error always shows.
    eng::Log::SetEchoLevel(options_.quiet ? eng::LogLevel::Warning : eng::LogLevel::Info);
}

GameRuntime::~GameRuntime() {
    if (world_) {
        world_->MakeCurrent();
        ShutdownSystems(*world_);
    }
    world_.reset();
    // The sound library's mixer threads end here, before main returns, not
    // in the exit handlers where the sanitizers' leak check stops every
    // thread.
    eng::AudioDevice::Instance().Close();
}

bool GameRuntime::Start() {
    for (const std::string& warning : options_.warnings) eng::Log::Warning(warning);
    if (!options_.dataDir.empty()) eng::Application::SetDataPath(options_.dataDir);
    if (!options_.assetsDir.empty()) eng::Resources::SetAssetsRoot(options_.assetsDir);
    if (options_.headless) eng::Application::SetPlatform(eng::RuntimePlatform::Headless);

    if (!options_.worldClockUrl.empty()) game::TimedRewards::SetWorldClockOverride(options_.worldClockUrl);
    world_ = std::make_unique<eng::World>();
    InstallSystems(*world_, options_);
    // After the systems: installing them starts the input layer afresh.
    eng::Input::SetSafeArea(options_.safeArea);
    // The on-screen controls wait for a level to show them (TouchControlsInPlay).
    eng::Input::touchControls().SetShown(false);
    if (eng::Input::safeArea() != options_.safeArea)
        eng::Log::Warning("--safe-area leaves less than half of the screen free; the whole screen is used");

    auto& scenes = world_->scenes();
    if (!scenes.LoadBuildList()) return false;
    std::string first = options_.scene;
    if (first.empty()) {
        // The first scene in build order that this build ships.
        for (const std::string& name : scenes.buildList()) {
            auto path = eng::Resources::AssetPath("scenes/" + name + ".json");
            if (path && std::filesystem::exists(*path)) {
                first = name;
                break;
            }
        }
        if (first.empty()) {
            eng::Log::Error("None of the scenes in build.json is in assets/scenes");
            return false;
        }
    }
    if (!scenes.LoadSceneNow(first)) return false;
    // A player's launch always goes through the loading scene; --scene starts
    // where it says, for development.
    if (options_.scene.empty()) game::StartScene::Initialize();
    if (!options_.script.empty() && !StartScript(*world_, options_.script)) {
        scriptFailed_ = true;
        return false;
    }
    return true;
}

bool GameRuntime::Bounded() const {
    if (options_.frames >= 0 && frames_ >= options_.frames) return true;
    if (options_.seconds >= 0 && world_->time().unscaledTime + 1e-9 >= options_.seconds) return true;
    return false;
}

bool GameRuntime::Step(float deltaSeconds) {
    if (Bounded() || world_->quitRequested()) return false;
    world_->Step(deltaSeconds);
    ++frames_;
    return !Bounded() && !world_->quitRequested();
}

int GameRuntime::RunHeadless() {
    if (options_.soakSeconds > 0) return RunSoak(*this);
    if (!Start()) return scriptFailed_ ? 2 : 1;
    bool unbounded = options_.frames < 0 && options_.seconds < 0;
    if (unbounded && options_.script.empty()) {
        eng::Log::Warning("A headless run without --frames, --seconds or --script stops after 10 seconds");
        options_.seconds = 10;
    }
    while (Step(options_.frameTime)) {
        if (unbounded && !options_.script.empty() && ScriptFinished(*world_)) break;
    }
    eng::Log::Info("Headless run ended after " + std::to_string(frames_) + " frames");
    return 0;
}

}  // namespace app
