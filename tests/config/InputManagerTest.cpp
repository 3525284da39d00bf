// The level's input table, the key-reading pattern and the menu's settings access.
#include "platform/input/TouchControls.h"
#include "tests/config/BindingFixture.h"

namespace config_test {
namespace {

using eng::KeyCode;
using eng::LogLevel;
using Kestrune::Configuration::ConfigManager;

// A gameplay component reading two bound keys by the pattern, counting its reads.
class KeyUser {
public:
    KeyCode UseKey = KeyCode::None;
    KeyCode JumpKey = KeyCode::None;
    // Handed to ReadBoundKeys on each call. While it is false the keys may be read again; once it
    // is true the reading has settled.
    bool isSet = false;
    // Counted inside the callback, so it gives the reads that really took place and not the number
    // of frames.
    int reads = 0;

    // Meant to be called once a frame, as a component's update would; ReadBoundKeys decides
    // whether the callback runs.
    void Frame(const game::InputManager* inputs) {
        game::ReadBoundKeys(inputs, isSet, [this](const game::InputManager& m) {
            UseKey = m.GetKeyCode("Use");
            JumpKey = m.GetKeyCode("Jump");
            ++reads;
        });
    }
};

class InputTable : public BindingTest {
protected:
    // A level's manager object: the settings owner and the input table side by side.
    game::InputManager& Level(const std::string& file, bool showDebug = false) {
        // An empty string means no file at all, which is a different start from an empty file.
        if (!file.empty()) WriteConfig("GameConfig", file);
        const std::string json = std::string(R"({"name": "GAMEMANAGER", "components": [
            {"type": "ConfigActionManager", "showDebug": )") + (showDebug ? "true" : "false") + R"(},
            {"type": "InputManager"}]})";
        auto* o = eng::SceneLoader::InstantiateJson(world(), json, nullptr, "level");
        return *o->GetComponent<game::InputManager>();
    }
};

TEST_F(InputTable, BuiltFromTheInputSectionOnTheFirstFrame) {
    auto& inputs = Level("[Input]\nUse \"E\"\nJump \"Space\"\n[Game]\nVolume \"1\"\n");
    // The table is still empty here: creating the object does not fill it, the first frame does.
    EXPECT_EQ(inputs.InputsCount(), 0);
    Frame();
    EXPECT_EQ(inputs.InputsCount(), 2);
    EXPECT_EQ(inputs.GetInput("Use"), "E");
    EXPECT_EQ(inputs.GetInput("Jump"), "Space");
    // Volume stands under [Game], and a lookup must not reach beyond the [Input] section.
    EXPECT_EQ(inputs.GetInput("Volume"), "");
    EXPECT_TRUE(inputs.firstRead);
    EXPECT_TRUE(inputs.GetRefreshStatus());
    EXPECT_EQ(inputs.gameManager(), world().Find("GAMEMANAGER")->GetComponent<game::ConfigActionManager>());
}

// Two keys of another section come first. A table filled by position in the file instead of by
// section would pick up Volume or Sensitivity.
TEST_F(InputTable, InputSectionNeedNotComeFirst) {
    auto& inputs = Level("[Game]\nVolume \"1\"\nSensitivity \"2\"\n[Input]\nUse \"E\"\n");
    Frame();
    EXPECT_EQ(inputs.InputsCount(), 1);
    EXPECT_EQ(inputs.GetInput("Use"), "E");
}

TEST_F(InputTable, WithoutAnInputSectionEverythingStaysUnbound) {
    auto& inputs = Level("[Game]\nVolume \"1\"\n", true);
    KeyUser user;
    for (int i = 0; i < 3; ++i) {
        Frame();
        user.Frame(&inputs);
    }
    EXPECT_EQ(inputs.InputsCount(), 0);
    EXPECT_EQ(inputs.GetInput("Use"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No key with this name found"));
    // With an empty table the callback must not run at all, so the user keeps trying, with isSet
    // false, and does not settle on unbound keys.
    EXPECT_EQ(user.reads, 0);
    EXPECT_EQ(user.UseKey, KeyCode::None);
    EXPECT_FALSE(user.isSet);
}

// The counterpart of the test above: showDebug is off, so the failed lookups return "" and None
// without an error in the log.
TEST_F(InputTable, AbsentActionIsReportedOnlyWithDebug) {
    auto& inputs = Level("[Input]\nUse \"E\"\n");
    Frame();
    EXPECT_EQ(inputs.GetInput("Fire"), "");
    EXPECT_EQ(inputs.GetKeyCode("Fire"), KeyCode::None);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(InputTable, RefreshStatusIsFalseWhileTheTableIsEmpty) {
    auto& inputs = Level("");  // no file at all
    Frame();
    inputs.RefreshInputs();
    // The flag alone is set by the refresh; the reported status also needs at least one entry in
    // the table.
    EXPECT_TRUE(inputs.isRefreshed);
    EXPECT_FALSE(inputs.GetRefreshStatus());
}

TEST_F(InputTable, KeysAreReadAgainWhileRefreshedAndStopTwoSecondsAfterARefresh) {
    auto& inputs = Level("[Input]\nUse \"E\"\nJump \"Space\"\n", true);
    KeyUser user;
    Frame();
    user.Frame(&inputs);
    EXPECT_EQ(user.UseKey, KeyCode::E);
    EXPECT_EQ(user.JumpKey, KeyCode::Space);
    EXPECT_FALSE(user.isSet);  // refreshed since the first read: read again next frame

    // The controls were applied with a new key for Use.
    auto* owner = world().Find("GAMEMANAGER")->GetComponent<game::ConfigActionManager>();
    // The new key has to be stored before the refresh, since the refresh is what brings the
    // settings into the table.
    owner->Serialize("Input", "Use", "F");
    inputs.RefreshInputs();
    Frame();
    user.Frame(&inputs);
    EXPECT_EQ(user.UseKey, KeyCode::F);

    Seconds(1.0f);
    inputs.RefreshInputs();  // the two seconds start again
    // By now 2.5 seconds have passed since the first refresh but 1.5 since the second. The status
    // is still true because the second refresh restarted the countdown; another 0.7 seconds make
    // 2.2 and end it.
    Seconds(1.5f);
    EXPECT_TRUE(inputs.GetRefreshStatus());
    EXPECT_FALSE(log.Contains("Refresh State = False"));
    Seconds(0.7f);
    EXPECT_FALSE(inputs.GetRefreshStatus());
    // Exactly one message: the countdown that was replaced must not report its own end as well.
    EXPECT_EQ(log.CountContaining("Refresh State = False"), 1);

    const int readsBefore = user.reads;
    for (int i = 0; i < 5; ++i) user.Frame(&inputs);
    // One last read is allowed after the refresh has ended; from then on isSet stops further
    // reads.
    EXPECT_LE(user.reads - readsBefore, 1);
    EXPECT_TRUE(user.isSet);
}

TEST_F(InputTable, ABindingThatIsNoKeyNameIsReportedOnceAndStaysUnbound) {
    auto& inputs = Level("[Input]\nUse \"Banana\"\nJump \"Space\"\n");
    KeyUser user;
    // Five frames with reads in them, yet a single error is expected, so the bad name must not be
    // reported again on each read.
    for (int i = 0; i < 5; ++i) {
        Frame();
        user.Frame(&inputs);
    }
    EXPECT_EQ(user.UseKey, KeyCode::None);
    EXPECT_EQ(user.JumpKey, KeyCode::Space);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

TEST_F(InputTable, AGoneGameManagerLeavesTheTableHarmless) {
    auto& inputs = Level("[Input]\nUse \"E\"\n", true);
    Frame();
    // Destroys just the settings component; the object and its InputManager live on.
    world().DestroyImmediate(world().Find("GAMEMANAGER")->GetComponent<game::ConfigActionManager>());
    EXPECT_EQ(inputs.gameManager(), nullptr);
    EXPECT_EQ(inputs.GetInput("Use"), "E");
    inputs.RefreshInputs();
    // The old entries survive the loss of the manager until a refresh, which then has nothing to
    // read from and leaves the table empty. The countdown must still run out.
    EXPECT_EQ(inputs.InputsCount(), 0);
    Seconds(2.5f);
    EXPECT_FALSE(inputs.isRefreshed);
}

TEST_F(InputTable, BoundKeysFireThroughTheInputLayer) {
    auto& inputs = Level("[Input]\nUse \"E\"\n");
    KeyUser user;
    Frame();
    user.Frame(&inputs);
    eng::Input::PressKey(KeyCode::E);
    Frame();
    EXPECT_TRUE(eng::Input::GetKeyDown(user.UseKey));
    // Jump is not in the file, so JumpKey stayed None.
    EXPECT_FALSE(eng::Input::GetKeyDown(user.JumpKey));  // "None" never fires
}

TEST_F(InputTable, TheMovementAxesAndTheOnScreenButtonsFollowTheBindings) {
    auto& inputs = Level("[Input]\nForward \"I\"\nBackward \"K\"\nCrouch \"B\"\nUse \"None\"\n");
    Frame();
    // Releases the key and runs another frame before returning, so that one call's key cannot leak
    // into the next call's axis value.
    const auto vertical = [&](KeyCode key) {
        eng::Input::PressKey(key);
        Frame();
        const float v = eng::Input::GetAxisRaw("Vertical");
        eng::Input::ReleaseKey(key);
        Frame();
        return v;
    };
    // Once Forward and Backward are in the table their keys replace the axis defaults, so neither
    // W nor UpArrow moves the axis any more.
    EXPECT_EQ(vertical(KeyCode::I), 1.0f);
    EXPECT_EQ(vertical(KeyCode::K), -1.0f);
    EXPECT_EQ(vertical(KeyCode::W), 0.0f) << "W is only the default";
    EXPECT_EQ(vertical(KeyCode::UpArrow), 0.0f);
    eng::Input::PressKey(KeyCode::D);
    Frame();
    EXPECT_EQ(eng::Input::GetAxisRaw("Horizontal"), 1.0f) << "no Left and Right in the table: the defaults stay";
    eng::Input::ReleaseKey(KeyCode::D);
    EXPECT_EQ(eng::Input::touchControls().FindButton("crouch")->key, KeyCode::B);
    EXPECT_EQ(eng::Input::touchControls().FindButton("use")->key, KeyCode::E) << "an unbound action keeps its button's key";

    // A rebinding reaches the axis with the refresh that follows the apply.
    world().Find("GAMEMANAGER")->GetComponent<game::ConfigActionManager>()->Serialize("Input", "Forward", "U");
    // Storing the key is not enough; the axis takes it over with this call.
    inputs.RefreshInputs();
    EXPECT_EQ(vertical(KeyCode::U), 1.0f);
    EXPECT_EQ(vertical(KeyCode::I), 0.0f);
}

TEST_F(BindingTest, SettingsAccessChoosesTheStoredFileWhenItExists) {
    struct Case {
        std::optional<std::string> stored;
        std::vector<std::string> files;
        std::string chosen;
    };
    // In turn: nothing stored, a stored file that exists, a stored file that is missing, and a
    // stored name that leaves the folder.
    const Case cases[] = {
        {{}, {}, "GameConfig"},
        {"Mine", {"Mine"}, "Mine"},
        {"Mine", {"GameConfig"}, "GameConfig"},
        {"../Mine", {"GameConfig"}, "GameConfig"},
    };
    for (const Case& c : cases) {
        // Preferences outlive a round, so each one starts by clearing them; otherwise "Mine" would
        // still be stored in the next.
        eng::Prefs::DeleteAll();
        if (c.stored) eng::Prefs::SetString("GameConfig", *c.stored);
        for (const auto& f : c.files) WriteConfig(f, "[Input]\nUse \"E\"\n[Game]\nVolume \"1\"\n");
        auto* o = eng::SceneLoader::InstantiateJson(world(), R"({"name": "M", "components": [{"type": "ConfigActionManager"}]})",
                                                    nullptr);
        Frame();
        auto* settings = o->GetComponent<game::ConfigActionManager>();
        EXPECT_EQ(settings->config.config, c.chosen) << c.chosen;
        // configName keeps the stored name even when its file is missing: in the third case it is
        // "Mine" while GameConfig is the file in use. A name that leaves the folder is replaced,
        // and with nothing stored it stays empty.
        EXPECT_EQ(settings->configName, c.stored && *c.stored == "../Mine" ? "GameConfig" : c.stored.value_or(""));
        world().DestroyImmediate(o);
        // Removes the round's files, or the Mine written in the second case would be found in the
        // third.
        std::filesystem::remove_all(DataFolder());
    }
}

TEST_F(BindingTest, SettingsAccessForwardsAndRefreshesForOneSecond) {
    WriteConfig("GameConfig", "[Input]\nUse \"E\"\n[Game]\nVolume \"1\"\n");
    auto* o = eng::SceneLoader::InstantiateJson(world(), R"({"name": "M", "components": [{"type": "ConfigActionManager"}]})",
                                                nullptr);
    Frame();
    auto& s = *o->GetComponent<game::ConfigActionManager>();
    // The keys of all sections form one list, indexed from 0. With two entries, 2 is just past the
    // end and gives "" like a negative index.
    EXPECT_EQ(s.ConfigKeys, (std::vector<std::string>{"Use", "Volume"}));
    EXPECT_EQ(s.GetKey(1), "Volume");
    EXPECT_EQ(s.GetKey(2), "");
    EXPECT_EQ(s.GetKey(-1), "");
    EXPECT_EQ(s.GetKeysCount(), 2);
    EXPECT_EQ(s.GetKeysSectionCount("Game"), 1);
    EXPECT_TRUE(s.ContainsSection("Game"));
    EXPECT_TRUE(s.ContainsKeyValue("Game", "Volume", "1"));
    s.Serialize("Game", "Sensitivity", "2");
    EXPECT_TRUE(s.ContainsSectionKey("Game", "Sensitivity"));
    s.RemoveSectionKey("Game", "Sensitivity");
    EXPECT_FALSE(s.ContainsSectionKey("Game", "Sensitivity"));
    EXPECT_TRUE(s.ExistFile("GameConfig"));

    EXPECT_FALSE(s.GetRefreshStatus());
    // The refresh is triggered by message name, so renaming the method would break this path
    // without a compile error.
    o->SendMessage("Refresh");
    EXPECT_TRUE(s.GetRefreshStatus());
    Seconds(0.9f);
    EXPECT_TRUE(s.GetRefreshStatus());
    // 0.9 and 0.2 seconds make 1.1, just past the one second for which the status holds.
    Seconds(0.2f);
    EXPECT_FALSE(s.GetRefreshStatus());
}

}  // namespace
}  // namespace config_test
