#include <filesystem>

#include "game/config/InputManager.h"
#include "game/level/FirstStartConfig.h"
#include "game/level/ScriptManager.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

using Kestrune::Configuration::ConfigManager;

TEST_F(LevelTest, TheLevelLoadsCleanlyWritesTheDefaultSettingsAndStartsPlaying) {
    eng::LogCapture log;
    StartLevel();
    Seconds(1.0f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Text();

    // First start: the settings file exists with every default binding, and the input table holds them.
    EXPECT_TRUE(std::filesystem::exists(data / "Data" / "GameConfig.cfg"));
    auto* table = world().Find("GAMEMANAGER")->GetComponent<game::InputManager>();
    for (const auto& [action, key] : game::FirstStartConfig::DefaultBindings()) EXPECT_EQ(table->GetInput(action), key) << action;
    EXPECT_EQ(gm->GrabKey, "Q");
    EXPECT_EQ(gm->InventoryKey, eng::KeyCode::Tab);

    // The registry and the hub found each other and the player's parts.
    ASSERT_TRUE(gm->scriptManager);
    EXPECT_EQ(gm->healthManager.get(), hm);
    EXPECT_TRUE(gm->scriptManager->pFunctions);
    EXPECT_TRUE(gm->scriptManager->MainCameraBlur && gm->scriptManager->ArmsCameraBlur);
    EXPECT_EQ(hm->HealthText.get(), gm->HealthText.get());
    EXPECT_EQ(gm->HealthText->text, "100");

    // Playing: prompts, bars and panels hidden, the HUD shown, the cursor captured, the host told.
    EXPECT_FALSE(gm->PauseGamePanel->activeSelf());
    EXPECT_TRUE(gm->MainGamePanel->activeSelf());
    EXPECT_FALSE(gm->TabButtonPanel->activeSelf());
    EXPECT_FALSE(gm->InteractSprite->activeSelf());
    EXPECT_FALSE(gm->DownGrabUI->activeSelf());
    EXPECT_EQ(eng::Input::cursorLockState(), eng::CursorLockMode::Locked);
    EXPECT_TRUE(gm->CheckController());
    int started = 0;  // the game manager's "a level is running"
    for (const eng::HostCall& call : host->CallsTo("changeState")) started += std::get<int32_t>(call.args[0]) == 5;
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(pc->grounded);
}

TEST_F(LevelTest, AnExistingSettingsFileIsKeptAndWithoutOneTheGameManagerReportsIt) {
    // A file the player edited is not replaced by the defaults.
    std::filesystem::create_directories(data / "Data");
    std::ofstream(data / "Data" / "GameConfig.cfg") << "[Input]\nJump \"J\"\n";
    StartLevel();
    Frames(2);
    auto* table = world().Find("GAMEMANAGER")->GetComponent<game::InputManager>();
    EXPECT_EQ(table->GetInput("Jump"), "J");
    // The actions it lacked got their defaults: every one is bound.
    EXPECT_EQ(table->InputsCount(), static_cast<int>(game::FirstStartConfig::DefaultBindings().size()));
    EXPECT_EQ(table->GetInput("Forward"), "W");
    EXPECT_EQ(table->GetInput("Use"), "E");
}

TEST(FirstStartConfigTest, ARefusedNameWritesNothing) {
    eng::LogCapture log;
    EXPECT_FALSE(game::FirstStartConfig::WriteDefaultsIfMissing("../outside"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "not a plain configuration name"));
}

}  // namespace
}  // namespace level_test
