// One frame of Scene City with all four monsters let loose in the hall,
// hunting the player as he paces between the hall and the corridor: the
// monsters' minds, their navigation, their animated ragdoll bones and reach
// volumes, physics and the rest of the level, headless (no rendering).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/runtime/GameRuntime.h"
#include "bench/level/LevelBenchSupport.h"
#include "game/enemies/ZombieAI.h"
#include "game/player/HealthManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

void BM_SceneCityFourMonstersChasing(benchmark::State& state) {
    const auto data = level_bench::FreshDataDir("monster-bench");
    {
        app::GameRuntime runtime(level_bench::HeadlessOptions("Scene City", data));
        if (!runtime.Start()) {
            state.SkipWithError("Scene City did not load");
            return;
        }
        constexpr float kFrame = 1.0f / 60.0f;
        eng::World& world = runtime.world();
        if (!level_bench::CloseOpeningGuide(runtime)) {
            state.SkipWithError("the opening guide keeps game time stopped");
            return;
        }
        for (int i = 0; i < 30; ++i) runtime.Step(kFrame);
        auto* health = world.FindWithTag("Player")->GetComponent<game::HealthManager>();
        health->maximumHealth = health->Health = 1e6f;  // he outlives every blow

        // Every character's monster at once, one in each corner of the hall.
        const eng::Vec3 corners[] = {{-3, 0, -3}, {3, 0, -3}, {-3, 0, 3}, {3, 0, 3}};
        std::vector<game::ZombieAI*> monsters;
        for (eng::SceneObject* o : world.AllObjects())
            if (auto* ai = o->GetComponent<game::ZombieAI>()) monsters.push_back(ai);
        for (size_t i = 0; i < monsters.size() && i < 4; ++i) {
            monsters[i]->transform().SetPosition(corners[i]);
            monsters[i]->object().SetActive(true);
        }
        runtime.Step(kFrame);
        for (auto* ai : monsters) ai->isAttracted = true;

        int frame = 0;
        long chasing = 0;
        for (auto _ : state) {
            level_bench::Pace(frame);
            runtime.Step(kFrame);
            for (auto* ai : monsters) chasing += ai->playerChased ? 1 : 0;
            ++frame;
        }
        state.counters["monsters"] = benchmark::Counter(static_cast<double>(monsters.size()));
        state.counters["chasing"] = benchmark::Counter(static_cast<double>(chasing) / frame);
        state.counters["hurt"] = benchmark::Counter(1e6 - health->Health);
        eng::Input::ReleaseAll();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SceneCityFourMonstersChasing)->Unit(benchmark::kMicrosecond);

}  // namespace
