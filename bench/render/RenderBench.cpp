// Frame time of the demo room at 1280 x 720 in whatever GL the machine has
// (Mesa's software renderer on CI machines and here), with and without the
// flashlight's shadow, and the cost of a headless frame.
//
//   SDL_VIDEODRIVER=offscreen GAME_ASSETS=assets build/release/bench/render/render_bench
//
// BENCH_SMALL=1 draws at 640 x 360 instead; LP_NUM_THREADS=0 makes Mesa draw
// on the calling thread, which gives steadier figures on a busy machine.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"

namespace {

eng::Window* BenchWindow() {
    static eng::Window* w = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::WindowSettings s;
        s.width = std::getenv("BENCH_SMALL") ? 640 : 1280;
        s.height = std::getenv("BENCH_SMALL") ? 360 : 720;
        s.hidden = true;
        s.vSyncCount = 0;
        return eng::Window::Create(s).release();
    }();
    return w;
}

void DemoRoomFrame(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
    const int msaa = static_cast<int>(state.range(1));
    eng::Log::SetEcho(false);
    eng::Window* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    eng::World world;
    world.MakeCurrent();
    if (!world.scenes().LoadSceneNow("DemoRoom")) {
        state.SkipWithError("DemoRoom did not load (set GAME_ASSETS)");
        return;
    }
    eng::QualitySettings::Reset();
    eng::QualitySettings::SetShadows(shadows);
    eng::QualitySettings::SetAntiAliasing(msaa);
    eng::Renderer& r = world.System<eng::Renderer>();
    r.AttachWindow(window);
    r.SetPresentToWindow(false);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);  // uploads and first-use costs
    r.Finish();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        r.Finish();
    }
    if (const auto* s = r.stats()) {
        state.counters["draws"] = s->drawCalls;
        state.counters["triangles"] = s->triangles;
        state.counters["shadowedLights"] = s->shadowedLights;
    }
    r.DetachWindow();
    eng::QualitySettings::Reset();
}
BENCHMARK(DemoRoomFrame)
    ->ArgNames({"shadows", "msaa"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()  // the software renderer draws on its own threads
    ->MinTime(2.0);

// A headless frame still gathers the room and answers visibility.
void DemoRoomHeadlessFrame(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::World world;
    world.MakeCurrent();
    if (!world.scenes().LoadSceneNow("DemoRoom")) {
        state.SkipWithError("DemoRoom did not load (set GAME_ASSETS)");
        return;
    }
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(DemoRoomHeadlessFrame)->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame: one camera clearing an empty world.
void ClearOnlyFrame(benchmark::State& state) {
    eng::Window* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    eng::World world;
    world.MakeCurrent();
    world.CreateObject("Camera")->AddComponent<eng::Camera>()->clearFlags = eng::CameraClear::SolidColor;
    eng::Renderer& r = world.System<eng::Renderer>();
    r.AttachWindow(window);
    r.SetPresentToWindow(false);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        r.Finish();
    }
    r.DetachWindow();
}
BENCHMARK(ClearOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
