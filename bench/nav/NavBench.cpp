// Navigation mesh for a level-sized geometry: built from nothing (the cache
// cleared before every build) and loaded from the data folder's cache (a
// second start, or the same level loaded again). A 42 x 42 unit house of
// about 6,000 triangles (one tile), and a 180 x 180 unit town of about
// 108,000 built in 16 tiles.
//
//   build/release/bench/nav/nav_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

namespace {

struct Geometry {
    std::vector<eng::Vec3> vertices;
    std::vector<int> indices;

    void Box(const eng::Vec3& c, const eng::Vec3& size) {
        const int base = static_cast<int>(vertices.size());
        const eng::Vec3 h = size * 0.5f;
        for (int i = 0; i < 8; ++i)
            vertices.push_back(c + eng::Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
        static const int faces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        for (int f : faces) indices.push_back(base + f);
    }
};

// Rooms of walls and furniture on a floor: `rooms` by `rooms`, 6 units each.
Geometry Town(int rooms) {
    Geometry g;
    const float size = rooms * 6.0f;
    g.Box({0, -0.5f, 0}, {size, 1, size});
    for (int x = 0; x < rooms; ++x)
        for (int z = 0; z < rooms; ++z) {
            const eng::Vec3 c(x * 6.0f - size / 2 + 3, 0, z * 6.0f - size / 2 + 3);
            g.Box(c + eng::Vec3(0, 1.5f, 2.9f), {4, 3, 0.2f});   // a wall with a gap beside it
            g.Box(c + eng::Vec3(2.9f, 1.5f, 0), {0.2f, 3, 4});
            for (int k = 0; k < 8; ++k)                          // furniture
                g.Box(c + eng::Vec3(-2 + (k % 4), 0.4f, -2 + (k / 4) * 1.5f), {0.6f, 0.8f, 0.6f});
        }
    return g;
}

void ClearCache() {
    std::error_code ec;
    std::filesystem::remove_all(eng::Application::DataPath() / "cache" / "nav", ec);
}

void Build(benchmark::State& state, bool warm) {
    const Geometry g = Town(static_cast<int>(state.range(0)));
    eng::NavMesh mesh;
    ClearCache();
    if (warm && !mesh.Build(g.vertices, g.indices)) state.SkipWithError("no mesh");
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            ClearCache();
            state.ResumeTiming();
        }
        if (!mesh.Build(g.vertices, g.indices) || mesh.loadedFromCache() != warm) state.SkipWithError("no mesh");
    }
    state.counters["triangles"] = static_cast<double>(g.indices.size() / 3);
    state.counters["tiles"] = mesh.tileCount();
    ClearCache();
}
void NavMeshBuildCold(benchmark::State& state) { Build(state, false); }
void NavMeshLoadWarm(benchmark::State& state) { Build(state, true); }
BENCHMARK(NavMeshBuildCold)->Arg(7)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(NavMeshLoadWarm)->Arg(7)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetEcho(false);
    // Its own data folder: the bench clears its cache.
    std::string dir = (std::filesystem::temp_directory_path() / "nav-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    eng::Application::SetDataPath(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
}
