// Feeds arbitrary bytes to the level-data loader as a scene file: objects,
// children, components and their fields, event hooks, references by path,
// templates by name. Beyond "no crash, no hang, no leak", it checks that a
// load that fails leaves nothing of the file behind, and that a scene that
// loads also survives a few frames and being unloaded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/support/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace {

std::filesystem::path g_assets;

constexpr fuzz::Checker Check{"level data fuzz"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The shipped templates and materials stay reachable; the scene under test
    // is the one file in a folder of its own.
    const auto root = std::filesystem::temp_directory_path() / ("level-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::error_code ec;
    if (const char* shipped = std::getenv("GAME_ASSETS"))
        for (const char* part : {"resources", "materials", "build.json"})
            std::filesystem::create_symlink(std::filesystem::path(shipped) / part, root / part, ec);
    g_assets = root;
    eng::Resources::SetAssetsRoot(root);
    setenv("GAME_DATA_DIR", (root / "data").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(g_assets / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::Resources::ClearCache();
    eng::World world;
    world.MakeCurrent();
    const bool loaded = world.scenes().LoadSceneNow("Fuzz");
    if (!loaded) {
        Check(world.AllObjects().empty(), "a failed load left objects behind");
        return 0;
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    return 0;
}
