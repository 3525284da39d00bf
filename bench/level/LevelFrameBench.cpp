// One frame of Scene City with the player walking back and forth between
// the hall and the corridor: game components, physics, sound bookkeeping and
// the HUD's state, headless (no rendering).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runtime/GameRuntime.h"
#include "bench/level/LevelBenchSupport.h"
#include "game/player/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

void BM_SceneCityFrameWalking(benchmark::State& state) {
    const auto data = level_bench::FreshDataDir("level-bench");
    {
        app::GameRuntime runtime(level_bench::HeadlessOptions("Scene City", data));
        if (!runtime.Start()) {
            state.SkipWithError("Scene City did not load");
            return;
        }
        constexpr float kFrame = 1.0f / 60.0f;
        for (int i = 0; i < 30; ++i) runtime.Step(kFrame);
        auto* player = runtime.world().FindWithTag("Player")->GetComponent<game::PlayerController>();
        int frame = 0;
        long grounded = 0;
        for (auto _ : state) {
            level_bench::Pace(frame);
            runtime.Step(kFrame);
            grounded += player->grounded ? 1 : 0;
            ++frame;
        }
        state.counters["grounded"] = benchmark::Counter(static_cast<double>(grounded) / frame);
        state.counters["speed"] = benchmark::Counter(player->velMagnitude);
        eng::Input::ReleaseAll();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SceneCityFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
