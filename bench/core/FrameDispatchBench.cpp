// Cost of the frame's dispatch: 10,000 objects, 1,000 of them with an active
// component whose frame step does nothing.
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

}  // namespace

BENCHMARK_MAIN();
