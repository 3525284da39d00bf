// Physics steps of N falling boxes with 50 rays a step and a walking capsule,
// the same work as the Godot 3 peer projects (../shared/peers/godot3
// godot-phys and godot-phys-gp), so the figures can be set beside them:
// N one-metre boxes in layers of 400 dropped onto a 60 m floor, 60 steps a
// second, timed over the falling phase (steps 0-299) and the settled phase
// (steps 300-599). Each run prints one line a script can collect:
//   physics_step boxes=500 falling_ms=... settled_ms=... all_ms=... ...
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace eng {
namespace {

constexpr int kStepsPerPhase = 300;
constexpr float kStep = 1.0f / 60.0f;

// The peer's _physics_process: the capsule walks a circle, then 50 vertical
// rays in a 10 x 5 pattern, before the physics step.
class StepLoad : public Component {
public:
    CharacterCapsule* capsule = nullptr;
    float angle = 0;
    long hits = 0;
    long grounded = 0;

    void FixedUpdate() override {
        angle += 0.02f;
        capsule->Move(Vec3(std::cos(angle) * 4.0f, -2.0f, std::sin(angle) * 4.0f) * kStep);
        if (capsule->isGrounded()) ++grounded;
        for (int i = 0; i < 50; ++i) {
            const float x = -18.0f + static_cast<float>(i % 10) * 4.0f;
            const float z = -18.0f + static_cast<float>(i / 10) * 9.0f;
            if (Physics::Raycast(Vec3(x, 20, z), Vec3(0, -1, 0), 40.0f)) ++hits;
        }
    }
};

struct BoxScene {
    std::unique_ptr<World> world;
    StepLoad* load = nullptr;
    std::vector<RigidBody*> boxes;

    explicit BoxScene(int n) {
        Log::SetEcho(false);
        world = std::make_unique<World>();
        World& w = *world;
        w.timeMutable().fixedDeltaTime = kStep;

        SceneObject* floor = w.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        auto* floorBox = floor->AddComponent<BoxCollider>();
        floorBox->size = {60, 1, 60};
        floorBox->SetEnabled(false);  // a size set after the component woke counts from its next wake
        floorBox->SetEnabled(true);

        for (int i = 0; i < n; ++i) {
            const int layer = i / 400, k = i % 400;
            SceneObject* box = w.CreateObject("Box");
            const Vec3 axis = glm::normalize(Vec3(1, 0.3f * static_cast<float>(i % 3), 0.5f));
            box->transform().SetPositionAndRotation(
                {-14.25f + static_cast<float>(k % 20) * 1.5f, 1.0f + static_cast<float>(layer) * 1.5f,
                 -14.25f + static_cast<float>(k / 20) * 1.5f},
                Rotation::AngleAxis(0.1f * static_cast<float>(i % 7) * Mathf::Rad2Deg, axis));
            box->AddComponent<BoxCollider>();  // 1 m, the default size
            boxes.push_back(box->AddComponent<RigidBody>());
        }

        SceneObject* walker = w.CreateObject("Walker");
        walker->transform().SetPosition({0, 1.2f, 20});
        auto* capsule = walker->AddComponent<CharacterCapsule>();  // radius 0.5, 2 m end to end
        load = walker->AddComponent<StepLoad>();
        load->capsule = capsule;
    }
};

struct PhaseTimes {
    double falling = 0, settled = 0;  // ms per step
};

PhaseTimes Run(BoxScene& scene) {
    using Clock = std::chrono::steady_clock;
    PhaseTimes out;
    for (int phase = 0; phase < 2; ++phase) {
        const auto start = Clock::now();
        for (int i = 0; i < kStepsPerPhase; ++i) scene.world->Step(kStep);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        (phase == 0 ? out.falling : out.settled) = ms / kStepsPerPhase;
    }
    return out;
}

void BM_BoxesStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BoxScene scene(n);
        state.ResumeTiming();
        const PhaseTimes t = Run(scene);
        state.SetIterationTime((t.falling + t.settled) * kStepsPerPhase / 1000.0);

        int sleeping = 0;
        float maxY = -1e9f;
        for (RigidBody* b : scene.boxes) {
            sleeping += b->IsSleeping() ? 1 : 0;
            maxY = std::max(maxY, b->transform().position().y);
        }
        const double steps = 2.0 * kStepsPerPhase;
        state.counters["falling_ms"] = t.falling;
        state.counters["settled_ms"] = t.settled;
        state.counters["sleeping"] = sleeping;
        state.counters["rayhits/step"] = static_cast<double>(scene.load->hits) / steps;
        state.counters["grounded"] = static_cast<double>(scene.load->grounded) / steps;
        std::printf("physics_step boxes=%d falling_ms=%.4f settled_ms=%.4f all_ms=%.4f rayhits_per_step=%.2f "
                    "grounded=%.3f sleeping=%d maxY=%.3f\n",
                    n, t.falling, t.settled, (t.falling + t.settled) * 0.5,
                    static_cast<double>(scene.load->hits) / steps, static_cast<double>(scene.load->grounded) / steps,
                    sleeping, static_cast<double>(maxY));
        std::fflush(stdout);
        state.PauseTiming();  // the scene's teardown is not a step
        scene.world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoxesStep)->Arg(100)->Arg(500)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng
