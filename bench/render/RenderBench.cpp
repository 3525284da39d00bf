// Frame time of the demo room at 1280 x 720 in whatever GL the machine has
// (Mesa's software renderer on CI machines and here), with and without the
// flashlight's shadow, and the cost of a headless frame.
//
//   SDL_VIDEODRIVER=offscreen GAME_ASSETS=assets build/release/bench/render/render_bench
//
// BENCH_SMALL=1 draws at 640 x 360 instead; LP_NUM_THREADS=0 makes Mesa draw
// on the calling thread, which gives steadier figures on a busy machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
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

// Headless render bookkeeping alone (visibility for every camera) over a
// town of N still boxes with 2% of them moving every frame, seen by a main
// camera and a second one that looks the other way.
void HeadlessCulling(benchmark::State& state) {
    eng::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    eng::World world;
    world.MakeCurrent();
    auto box = eng::MeshPrimitives::Box();
    std::vector<eng::Transform*> movers;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = world.CreateObject("box");
        o->transform().SetPosition({(i % side) * 2.0f - side, 0.0f, (i / side) * 2.0f - side});
        o->AddComponent<eng::MeshFilter>()->mesh = box;
        o->AddComponent<eng::MeshRenderer>();
        if (i % 50 == 0) movers.push_back(&o->transform());
    }
    eng::SceneObject* eye = world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({0, 1.6f, 0});
    eye->AddComponent<eng::Camera>();
    eng::SceneObject* back = world.CreateObject("Back camera");
    back->transform().SetPositionAndRotation({0, 1.6f, 0}, eng::Rotation::Euler(0, 180, 0));
    back->AddComponent<eng::Camera>();
    eng::Renderer& r = world.System<eng::Renderer>();
    for (int i = 0; i < 60; ++i) r.Render(world);
    int frame = 0;
    for (auto _ : state) {
        const float wobble = (frame++ % 2) ? 0.01f : -0.01f;
        for (eng::Transform* t : movers) t->Translate({wobble, 0, 0}, eng::Space::World);
        r.Render(world);
    }
    int seen = 0;
    for (auto* m : world.FindObjectsOfType<eng::MeshRenderer>()) seen += m->isVisible();
    state.counters["visible"] = seen;
    state.counters["ns_per_renderer"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(HeadlessCulling)->Arg(69)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
