/*
 * SetUp makes a unique directory under the system's temporary folder and points Application at it
 * before the test body runs; TearDown deletes it. The file helpers go straight to disk, past
 * ConfigManager, so a test can plant exact input and compare exact output. The settings table is
 * static, so it is reset both before and after a test to keep entries from leaking into the next.
 */
#pragma once
// Every settings test gets its own data folder, an empty shared table and a
// quiet console whose lines it can read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/config/ConfigManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace config_test {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "config-test-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so root_ has to be taken after this
        // call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        eng::Application::SetDataPath(root_);
        eng::Log::SetEcho(false);
        Kestrune::Configuration::ConfigManager::ResetShared();
    }
    void TearDown() override {
        Kestrune::Configuration::ConfigManager::ResetShared();
        // With an error code a failed delete does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path DataFolder() const { return root_ / "Data"; }
    std::filesystem::path FileOf(const std::string& name) const { return DataFolder() / (name + ".cfg"); }

    void WriteConfig(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(DataFolder());
        std::ofstream(FileOf(name), std::ios::binary) << text;
    }
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string ReadConfig(const std::string& name) const { return ReadText(FileOf(name)); }

    static Kestrune::Configuration::ConfigTable& Table() {
        return Kestrune::Configuration::ConfigManager::ConfigDictionary;
    }

    eng::LogCapture log;

private:
    std::filesystem::path root_;
};

}  // namespace config_test
