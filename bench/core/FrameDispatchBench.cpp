// Cost of the frame's dispatch: 10,000 objects, 1,000 of them with an active
// component whose frame step does nothing; and the step per object at 1k,
// 10k and 100k objects.
#include <benchmark/benchmark.h>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace {

class EmptyStep : public eng::Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

class Idle : public eng::Component {};

void BM_FrameDispatch(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::World world;
    const int objects = 10000;
    const int active = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto* o = world.CreateObject("o" + std::to_string(i));
        if (i % (objects / active) == 0)
            o->AddComponent<EmptyStep>();
        else
            o->AddComponent<Idle>();
    }
    world.Step(1.0f / 60.0f);  // starts, and idle hooks drop out
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["ns_per_component_step"] =
        benchmark::Counter(static_cast<double>(active), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.counters["ns_per_component_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * active, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(1000)->Unit(benchmark::kMicrosecond);

// N objects, each with a component whose frame step does nothing: the
// engine's own cost per stepped component, as the peer's N nodes each with
// a script step.
void BM_CoreStep(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::World world;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) world.CreateObject("o")->AddComponent<EmptyStep>();
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["ns_per_component_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
