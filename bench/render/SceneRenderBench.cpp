// One frame of "Scene City" as the player sees it, at 1280 x 720 in
// whatever GL the machine has (Mesa's software renderer on CI machines):
// the level, the arms, the HUD and the screen overlays, as in the game's
// window. Also the headless render bookkeeping of the same level.
//
//   SDL_VIDEODRIVER=offscreen GAME_ASSETS=assets build/release/bench/render/scene_render_bench
//
// "cpu_share" is the part of the frame spent before the driver is asked to
// finish: the frame's game and render bookkeeping plus handing the draws to
// GL. With a software renderer drawing on its own threads, the rest is the
// rasterising that the frame waits for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runtime/GameRuntime.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/overlay/AttachScreenOverlays.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiOverlay.h"

namespace {

// One data folder for the whole run: the first pass fills its texture and
// navigation caches, the measured passes find them warm, as a player's
// second start does.
const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "scene-render-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

app::Options SceneCity(const std::filesystem::path& data) {
    app::Options options;
    options.headless = true;
    options.quiet = true;
    options.scene = "Scene City";
    options.dataDir = data.string();
    options.hostArgs = {"--host", "none"};
    return options;
}

void SceneCityRenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    {
        app::GameRuntime runtime(SceneCity(DataDir()));
        if (!runtime.Start()) {
            state.SkipWithError("Scene City did not load");
            return;
        }
        eng::WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.hidden = true;
        settings.vSyncCount = 0;
        auto window = eng::Window::Create(settings);
        eng::World& world = runtime.world();
        auto& renderer = world.System<eng::Renderer>();
        if (!window || !renderer.AttachWindow(window.get())) {
            state.SkipWithError("no GL context");
            return;
        }
        renderer.SetPresentToWindow(false);
        world.System<eng::UiSystem>().SetScreenSize({1280.0f, 720.0f});
        eng::InstallUiOverlay(world);
        eng::AttachScreenOverlays(world, renderer);
        constexpr float kFrame = 1.0f / 60.0f;
        for (int i = 0; i < 30; ++i) runtime.Step(kFrame);  // textures, uploads, shaders
        renderer.Finish();
        double submit = 0, total = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            runtime.Step(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            renderer.Finish();
            const auto t2 = std::chrono::steady_clock::now();
            submit += std::chrono::duration<double>(t1 - t0).count();
            total += std::chrono::duration<double>(t2 - t0).count();
        }
        state.counters["cpu_share"] = total > 0 ? submit / total : 0;
        if (const auto* s = renderer.stats()) {
            state.counters["draws"] = s->drawCalls;
            state.counters["shadow_tiles_drawn"] = s->shadowTilesDrawn;
        }
        renderer.DetachWindow();
    }
}
BENCHMARK(SceneCityRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The renderer's own share of a headless level frame: cameras, lights and
// who is seen.
void SceneCityHeadlessRender(benchmark::State& state) {
    {
        app::GameRuntime runtime(SceneCity(DataDir()));
        if (!runtime.Start()) {
            state.SkipWithError("Scene City did not load");
            return;
        }
        for (int i = 0; i < 30; ++i) runtime.Step(1.0f / 60.0f);
        eng::World& world = runtime.world();
        auto& renderer = world.System<eng::Renderer>();
        for (auto _ : state) renderer.Render(world);
    }
}
BENCHMARK(SceneCityHeadlessRender)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(DataDir());
    return 0;
}
