#pragma once
// What the level benchmarks share: a data folder of their own, a headless
// runtime's options for a scene, the opening guide closed, and the player's
// pacing between the hall and the corridor.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runtime/GameRuntime.h"
#include "app/runtime/Options.h"
#include "game/host/Constant.h"
#include "platform/core/Time.h"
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

// A level opens under its guide, which holds game time still until its last
// page is closed: the frames measured before that were frames of a frozen
// level. Closes the pages as the OK button does; false if time still stands.
inline bool CloseOpeningGuide(app::GameRuntime& runtime) {
    constexpr float kFrame = 1.0f / 60.0f;
    for (int page = 0; page < 10; ++page) {
        runtime.Step(kFrame);
        game::Constant* bridge = game::Constant::instance.get();
        if (!bridge || !bridge->guide) break;
        bridge->destroyGuide();
    }
    runtime.Step(kFrame);
    return eng::Time::timeScale() > 0;
}

// Two seconds forward, two back (at 60 frames a second), from frame 0.
inline void Pace(int frame) {
    if (frame % 120 != 0) return;
    const bool forward = (frame / 120) % 2 == 0;
    eng::Input::ReleaseKey(forward ? eng::KeyCode::S : eng::KeyCode::W);
    eng::Input::PressKey(forward ? eng::KeyCode::W : eng::KeyCode::S);
}

}  // namespace level_bench
