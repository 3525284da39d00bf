#pragma once
// What the level benchmarks share: a data folder of their own, a headless
// runtime's options for a scene, and the player's pacing between the hall
// and the corridor.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runtime/Options.h"
#include "platform/input/Input.h"

namespace level_bench {

inline std::filesystem::path FreshDataDir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

inline app::Options HeadlessOptions(const char* scene, const std::filesystem::path& data) {
    app::Options options;
    options.headless = true;
    options.quiet = true;
    options.scene = scene;
    options.dataDir = data.string();
    options.hostArgs = {"--host", "none"};
    return options;
}

// Two seconds forward, two back (at 60 frames a second), from frame 0.
inline void Pace(int frame) {
    if (frame % 120 != 0) return;
    const bool forward = (frame / 120) % 2 == 0;
    eng::Input::ReleaseKey(forward ? eng::KeyCode::S : eng::KeyCode::W);
    eng::Input::PressKey(forward ? eng::KeyCode::W : eng::KeyCode::S);
}

}  // namespace level_bench
