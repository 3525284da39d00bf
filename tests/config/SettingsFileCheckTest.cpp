#include "game/config/SettingsFileCheck.h"

#include <filesystem>

#include "game/config/ConfigManager.h"
#include "tests/config/ConfigFixture.h"

namespace config_test {
namespace {

using Kestrune::Configuration::ActionDefaults;
using Kestrune::Configuration::ConfigManager;
using Kestrune::Configuration::SetUpSettingsFile;

const ActionDefaults kDefaults = {{"Forward", "W"}, {"Jump", "Space"}, {"Use", "E"}};

class SettingsFileCheckTest : public ConfigTest {
protected:
    // The bindings the file holds once it has been read afresh.
    std::string Bound(const std::string& action) {
        ConfigManager::ResetShared();
        ConfigManager reader;
        reader.Setup(false, "GameConfig");
        return reader.Deserialize("Input", action);
    }
    std::vector<std::filesystem::path> KeptAside() const {
        std::vector<std::filesystem::path> found;
        for (auto& e : std::filesystem::directory_iterator(DataFolder()))
            if (e.path().filename().string().rfind("GameConfig.cfg.damaged-", 0) == 0) found.push_back(e.path());
        return found;
    }
};

// A file that cannot be used at all is kept aside under a dated name, as it
// was, and a fresh default file takes its place, with one warning.
TEST_F(SettingsFileCheckTest, AnUnusableFileIsKeptAsideAndTheDefaultsAreWritten) {
    struct Case {
        const char* name;
        std::string bytes;  // empty with `folder`: a folder in the file's place
        bool folder = false;
        const char* reason;
    } cases[] = {
        {"empty", "", false, "holds no section"},
        {"garbage", "\x89PNG\r\n\x1a\n\xff\xfe garbage without quotes", false, "holds no section"},
        {"headers only", "[Input]\n[Game]\n", false, "holds no section"},
        {"NUL bytes", std::string("[Input]\nJump \"Space\"\n\0\0\0", 23), false, "holds NUL bytes"},
        {"10 MB", "[Input]\nJump \"Space\"\n" + std::string(10 << 20, 'x'), false, "is larger than"},
        {"a folder", "", true, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(DataFolder());
        if (c.folder) std::filesystem::create_directories(FileOf("GameConfig") / "inside");
        else WriteConfig("GameConfig", c.bytes);
        eng::LogCapture log;
        const auto setup = SetUpSettingsFile("GameConfig", kDefaults);
        EXPECT_TRUE(setup.usable);
        EXPECT_TRUE(setup.wroteDefaults);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << log.Text();
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.reason)) << log.Text();
        EXPECT_FALSE(log.Contains("Wrote the default settings file"));
        const auto aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(aside[0].string())) << log.Text();
        if (c.folder) EXPECT_TRUE(std::filesystem::is_directory(aside[0] / "inside"));
        else EXPECT_EQ(ReadText(aside[0]), c.bytes) << "kept as it was";
        for (const auto& [action, key] : kDefaults) EXPECT_EQ(Bound(action), key) << action;
    }
}

// A readable file keeps what it binds; an action missing or unreadable in its
// "Input" section gets its default, written back, with one warning naming it.
TEST_F(SettingsFileCheckTest, EveryActionEndsUpBound) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> repaired;
        const char* jump;  // what Jump is bound to afterwards
    } cases[] = {
        {"whole", "[Input]\nForward \"I\"\nJump \"J\"\nUse \"None\"\n", {}, "J"},
        {"no quotes", "[Input]\nForward \"W\"\nJump Space\nUse \"E\"\n", {"Jump"}, "Space"},
        {"empty value", "[Input]\nForward \"W\"\nJump \"J\"\nUse \"\"\n", {"Use"}, "J"},
        {"no such key", "[Input]\nForward \"W\"\nJump \"Spacebar\"\nUse \"E\"\n", {"Jump"}, "Space"},
        {"no Input section", "[Game]\nVolume \"0.5\"\n", {"Forward", "Jump", "Use"}, "Space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(DataFolder());
        WriteConfig("GameConfig", c.text);
        eng::LogCapture log;
        const auto setup = SetUpSettingsFile("GameConfig", kDefaults);
        EXPECT_TRUE(setup.usable);
        EXPECT_FALSE(setup.wroteDefaults);
        EXPECT_EQ(setup.repaired, c.repaired);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), static_cast<int>(c.repaired.size())) << log.Text();
        for (const std::string& action : c.repaired)
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "\"" + action + "\"")) << log.Text();
        EXPECT_EQ(Bound("Jump"), c.jump);
        for (const auto& [action, key] : kDefaults) EXPECT_NE(Bound(action), "") << action;
        EXPECT_TRUE(KeptAside().empty());
        // "Input" is the first section, where the input table looks for it
        // (a rewritten file whose first line was not empty starts with a
        // blank line, as the writer always does).
        const std::string text = ReadConfig("GameConfig");
        const size_t first = text.find_first_not_of("\r\n");
        ASSERT_NE(first, std::string::npos) << "the file is empty";
        EXPECT_EQ(text.substr(first, 7), "[Input]") << text;
    }
    // What else the file held stays.
    ConfigManager::ResetShared();
    ConfigManager reader;
    reader.Setup(false, "GameConfig");
    EXPECT_EQ(reader.Deserialize("Game", "Volume"), "0.5");
}

// Writing the defaults can fail (the Data folder is a file here, so nothing
// can be created in it, even by root): that is reported, never announced as
// written.
TEST_F(SettingsFileCheckTest, AFailedWriteIsReportedAndNotAnnouncedAsWritten) {
    std::ofstream(DataFolder()) << "not a folder";
    eng::LogCapture log;
    const auto setup = SetUpSettingsFile("GameConfig", kDefaults);
    EXPECT_FALSE(setup.usable);
    EXPECT_FALSE(setup.wroteDefaults);
    EXPECT_FALSE(log.Contains("Wrote the default settings file")) << log.Text();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Settings not saved")) << log.Text();

    // And a first start that works says so.
    std::filesystem::remove(DataFolder());
    eng::LogCapture ok;
    EXPECT_TRUE(SetUpSettingsFile("GameConfig", kDefaults).wroteDefaults);
    EXPECT_TRUE(ok.Contains(eng::LogLevel::Info, "Wrote the default settings file " + FileOf("GameConfig").string()));
}

}  // namespace
}  // namespace config_test
