// One preference write as the game makes it (a coin count, a level key),
// committed to the store on disk before it returns.
//
//   build/release/bench/prefs/prefs_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

void PrefsWrite(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    if (!eng::Prefs::Open(std::filesystem::path(dir) / "prefs.sqlite")) {
        state.SkipWithError("the store did not open");
        return;
    }
    int coins = 0;
    for (auto _ : state) eng::Prefs::SetInt("coins", ++coins);
    eng::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
