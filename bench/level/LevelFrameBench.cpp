// One frame of Scene City with the player walking back and forth between
// the hall and the corridor: game components, physics, sound bookkeeping and
// the HUD's state, headless (no rendering).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runtime/GameRuntime.h"
#include "bench/level/LevelBenchSupport.h"
#include "game/player/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

// The library may call this several times while it settles on an iteration count; each call loads
// a fresh level from a new data folder, and the load stays outside the timed loop.
void BM_SceneCityFrameWalking(benchmark::State& state) {
    const auto data = level_bench::FreshDataDir("level-bench");
    {
        // The inner block ends the runtime's life before remove_all deletes the data folder it was
        // given.
        app::GameRuntime runtime(level_bench::HeadlessOptions("Scene City", data));
        if (!runtime.Start()) {
            state.SkipWithError("Scene City did not load");
            return;
        }
        constexpr float kFrame = 1.0f / 60.0f;
        if (!level_bench::CloseOpeningGuide(runtime)) {
            state.SkipWithError("the opening guide keeps game time stopped");
            return;
        }
        // Half a second of game time (30 frames at 1/60 s) passes untimed.
        for (int i = 0; i < 30; ++i) runtime.Step(kFrame);
        auto* player = runtime.world().FindWithTag("Player")->GetComponent<game::PlayerController>();
        eng::Transform& body = player->transform();
        int frame = 0;
        long grounded = 0;
        double walked = 0;
        double fastest = 0;
        for (auto _ : state) {
            // Takes the count before it is raised, so frame 0 presses W at once, frame 120 swaps
            // to S and frame 240 back to W.
            level_bench::Pace(frame);
            const eng::Vec3 from = body.position();
            runtime.Step(kFrame);
            // Summed frame by frame, since start-to-end distance would shrink as he walks back.
            // The check after the loop wants an average of 0.5 units a second: 1 unit over 120
            // frames.
            walked += eng::Vector3::Distance(from, body.position());
            grounded += player->grounded ? 1 : 0;
            fastest = std::max(fastest, static_cast<double>(player->velMagnitude));
            ++frame;
        }
        // Pace leaves W or S held when the loop ends.
        eng::Input::ReleaseAll();
        // A share of frames: 90 grounded out of 120 gives 0.75.
        state.counters["grounded"] = benchmark::Counter(static_cast<double>(grounded) / frame);
        state.counters["top_speed"] = benchmark::Counter(fastest);
        state.counters["metres_walked"] = benchmark::Counter(walked);
        // A standing player would make this the frame of an empty level.
        if (frame > 60 && walked < 0.5 * frame * kFrame) state.SkipWithError("the player did not walk");
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SceneCityFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    // Takes the library's own flags out of argv, so it must precede the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
