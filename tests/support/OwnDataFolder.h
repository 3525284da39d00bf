#pragma once
// Tests run side by side in separate processes that share their executable's
// data folder; a test that damages or clears files there gets one of its own.
// The folder is its process's alone: two runs of one test at once (two test
// runs over one build, a repeat) never clear or damage each other's files.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Application.h"

namespace eng::test {

struct OwnDataFolder {
    std::filesystem::path before = Application::DataPath();
    std::filesystem::path mine;
    explicit OwnDataFolder(const std::string& name)
        : mine(before / ("own-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(mine);
        Application::SetDataPath(mine);
    }
    ~OwnDataFolder() {
        Application::SetDataPath(before);
        std::error_code ec;
        std::filesystem::remove_all(mine, ec);
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;
};

}  // namespace eng::test
