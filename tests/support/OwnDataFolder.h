#pragma once
// Tests run side by side in separate processes that share their executable's
// data folder; a test that damages or clears files there gets one of its own.
#include <filesystem>
#include <string>

#include "platform/core/Application.h"

namespace eng::test {

struct OwnDataFolder {
    std::filesystem::path before = Application::DataPath();
    std::filesystem::path mine;
    explicit OwnDataFolder(const std::string& name) : mine(before / ("own-" + name)) {
        std::filesystem::remove_all(mine);
        Application::SetDataPath(mine);
    }
    ~OwnDataFolder() { Application::SetDataPath(before); }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;
};

}  // namespace eng::test
