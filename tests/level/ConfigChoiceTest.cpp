/*
 * Checks which configuration file a game manager loads, seen through the Jump binding that its
 * input table ends up with. Each test writes small files and stored preferences into a temporary
 * data folder, then starts a game manager in a new world and reads the binding back. Files and
 * preferences must be in place before the start, since the choice is made while the world takes
 * its first steps. An empty binding means no file was found.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/config/ConfigManager.h"
#include "game/config/InputManager.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "tests/prefs/TempDir.h"

namespace level_test {
namespace {

using Kestrune::Configuration::ConfigManager;

// A bare game manager without the first-start writer, to see how it picks its file.
class ConfigChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        // Shared configuration would outlast a single test, so it is reset both before and after
        // each one.
        ConfigManager::ResetShared();
        eng::Application::SetDataPath(data.path());
        ASSERT_TRUE(eng::Prefs::Open(data / "prefs.sqlite"));
        // An ofstream does not create folders; without this one, WriteConfig would write nothing
        // and report nothing.
        std::filesystem::create_directories(data / "Data");
    }
    void TearDown() override {
        ConfigManager::ResetShared();
        // Closes the database while `data`, the folder it lies in, still exists: the members are
        // destroyed only after TearDown.
        eng::Prefs::Close();
    }
    void WriteConfig(const std::string& name, const std::string& jump) {
        std::ofstream(data / "Data" / (name + ".cfg")) << "[Input]\nJump \"" + jump + "\"\n";
    }
    // Starts a game manager looking for `configName`; returns the Jump binding it ended up with.
    std::string Start(const std::string& configName) {
        // The world is local, so each call starts from new objects and can pick up changed
        // preferences.
        eng::World world;
        eng::SceneObject* gmObject = world.CreateObject("GAMEMANAGER");
        auto* gm = gmObject->AddComponent<game::Vesk_GameManager>();
        gm->ConfigName = configName;
        auto* table = gmObject->AddComponent<game::InputManager>();
        world.Step(0.02f);
        world.Step(0.02f);
        return table->GetInput("Jump");
    }

    testing_support::TempDir data;
};

TEST_F(ConfigChoiceTest, TheStoredNameWinsOnlyWhenPreferredAndPresent) {
    WriteConfig("GameConfig", "Space");
    WriteConfig("Mine", "J");
    eng::Prefs::SetString("GameConfig", "Mine");
    EXPECT_EQ(Start("GameConfig"), "Space");  // not preferred
    eng::Prefs::SetString("UsePlayerPrefs", "True");
    EXPECT_EQ(Start("GameConfig"), "J");
    eng::Prefs::SetString("GameConfig", "Gone");
    EXPECT_EQ(Start("GameConfig"), "Space");  // preferred but missing: the level's own name
}

TEST_F(ConfigChoiceTest, AMissingFileIsReportedAndLeavesTheLevelWithoutBindings) {
    struct Case {
        bool preferStored;
        const char* expected;
    } cases[] = {
        {false, "\"Lost\" does not exist, try launching scene from Main Menu or run scene again"},
        {true, "\"Mine\" and \"Lost\" does not exist, try launching scene from Main Menu"},
    };
    // The stored name is set but no file is written in this test, so the preferred name and the
    // level's own both fail.
    eng::Prefs::SetString("GameConfig", "Mine");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        eng::Prefs::SetString("UsePlayerPrefs", c.preferStored ? "True" : "False");
        // Made anew for each case and before the start, so the count of two covers this start
        // alone.
        eng::LogCapture log;
        EXPECT_EQ(Start("Lost"), "");
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 2) << log.Text();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.expected)) << log.Text();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Player will not move if GameConfig does not exist in Data folder"));
    }
}

}  // namespace
}  // namespace level_test
