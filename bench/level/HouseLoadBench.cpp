// How long the houses take to load, headless, with the data folder's caches
// warm (the navigation mesh built once before the timed runs): from asking
// for the scene to its first frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime/GameRuntime.h"
#include "bench/level/LevelBenchSupport.h"
#include "game/config/ConfigManager.h"
#include "game/flow/LocalizationManager.h"
#include "game/host/Constant.h"
#include "platform/core/Resources.h"

namespace {

const char* const kHouses[] = {"devilehouse", "interior"};

// What a new process would start from: no shared settings, host or tables.
void FreshStatics() {
    Kestrune::Configuration::ConfigManager::ResetShared();
    game::Constant::ResetStatics();
    game::LocalizationManager::ResetInstance();
}

std::unique_ptr<app::GameRuntime> LoadHouse(const char* scene, const std::filesystem::path& data) {
    auto runtime = std::make_unique<app::GameRuntime>(level_bench::HeadlessOptions(scene, data));
    if (!runtime->Start()) return nullptr;
    runtime->Step(1.0f / 60.0f);
    return runtime;
}

void BM_HouseLoad(benchmark::State& state) {
    const char* scene = kHouses[state.range(0)];
    state.SetLabel(scene);
    const auto data = level_bench::FreshDataDir("house-bench");
    FreshStatics();
    if (!LoadHouse(scene, data)) {  // warms the caches
        state.SkipWithError("the house did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        FreshStatics();
        eng::Resources::ClearCache();
        state.ResumeTiming();
        auto runtime = LoadHouse(scene, data);
        if (!runtime) {
            state.SkipWithError("the house did not load");
            break;
        }
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    FreshStatics();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HouseLoad)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
