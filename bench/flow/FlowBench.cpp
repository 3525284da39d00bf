// How long a player waits, headless on channel "none" (no notice): from the
// start of the game to the first frame of "Menu", and from pressing a level's
// button to the level's first frame, with the data folder's caches warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime/GameRuntime.h"
#include "game/config/ConfigManager.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LocalizationManager.h"
#include "game/flow/ProgressKeys.h"
#include "game/flow/StartScene.h"
#include "game/host/Constant.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/host/ScriptedHostChannel.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flow-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// A fresh process as far as the game can tell: no manager, no bridge, no
// cached resources in memory, no preference file. The files a start-up
// caches (navigation meshes, generated sounds and pictures) stay, as they
// would on a player's device after the first start.
void FreshProcess(const std::filesystem::path& data) {
    Kestrune::Configuration::ConfigManager::ResetShared();
    game::Constant::ResetStatics();
    game::LocalizationManager::ResetInstance();
    game::StartScene::ResetForTests();
    eng::Resources::ClearCache();
    eng::Prefs::Close();
    std::filesystem::create_directories(data);
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename() != "cache") std::filesystem::remove_all(entry.path());
}

std::unique_ptr<app::GameRuntime> StartGame(const std::filesystem::path& data) {
    app::Options options;
    options.headless = true;
    options.quiet = true;
    options.dataDir = data.string();
    options.hostArgs = {"--host", "scripted"};
    auto runtime = std::make_unique<app::GameRuntime>(options);
    if (!runtime->Start()) return nullptr;
    if (auto* host = dynamic_cast<eng::ScriptedHostChannel*>(&eng::HostChannel::Current()))
        host->SetAnswer("getChannel", std::string("none"));
    return runtime;
}

// Steps until `scene` is active, then its first frame.
bool StepInto(app::GameRuntime& runtime, const std::string& scene) {
    for (int i = 0; i < 600; ++i) {
        if (runtime.world().scenes().GetActiveScene().name == scene) {
            runtime.Step(kFrame);
            return true;
        }
        runtime.Step(kFrame);
    }
    return false;
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    const auto data = FreshDataDir();
    for (auto _ : state) {
        state.PauseTiming();
        FreshProcess(data);
        state.ResumeTiming();
        auto runtime = StartGame(data);
        if (!runtime || !StepInto(*runtime, "Menu")) {
            state.SkipWithError("the menu never came");
            break;
        }
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    FreshProcess(data);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The level's button pressed on the menu (its lock opened first); the menu's
// loading overlay and the level's first frame.
bool LevelFromTheMenu(const std::filesystem::path& data, int level, const std::string& scene, benchmark::State* state) {
    FreshProcess(data);
    auto runtime = StartGame(data);
    if (!runtime || !StepInto(*runtime, "Menu")) return false;
    game::ProgressKeys::UnlockLevel(level);
    auto* loader = runtime->world().Find("Canvas")->GetComponent<game::LevelLoader>();
    if (state) state->ResumeTiming();
    loader->LoadLevel(level);
    const bool came = StepInto(*runtime, scene);
    if (state) state->PauseTiming();
    runtime.reset();
    return came;
}

void BM_LevelFromTheMenu(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string scenes[] = {"Scene City", "devilehouse", "exterior", "interior"};
    const std::string& scene = scenes[level - 1];
    state.SetLabel(scene);
    const auto data = FreshDataDir();
    if (!LevelFromTheMenu(data, level, scene, nullptr)) {  // fills the caches
        state.SkipWithError("the level never came");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!LevelFromTheMenu(data, level, scene, &state)) {
            state.SkipWithError("the level never came");
            break;
        }
        state.ResumeTiming();
    }
    FreshProcess(data);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelFromTheMenu)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
