// The key-binding screen: choosing the file at start, showing and writing
// the bindings, and the rebinding dialogue with its duplicate-key answers.
#include <functional>
#include <optional>

#include "platform/core/TypeRegistry.h"

#include "tests/config/BindingFixture.h"

namespace config_test {
namespace {

using eng::KeyCode;
using Kestrune::Configuration::ConfigManager;
using eng::LogLevel;

// Sets up preferences and configuration files, starts a menu, drives it with clicks and key taps,
// and compares the labels, the controller's key cache and the written file. The start cases put
// everything in place before BuildMenu, so that it exists when the menu starts. The Rebinding
// tests share a menu that is already running with four bindings and go from Click to Tap and, for
// a key in use, on to an answer given through the options page. Several tests clear the static
// ConfigDictionary and set up a new ConfigManager before looking up a binding again.
struct StartCase {
    const char* name;
    // Extra JSON fields for the controller, written without enclosing braces; an empty string adds
    // none.
    std::string controllerFields;
    // No value leaves the preference unset, which is a different start from storing an empty
    // string.
    std::optional<std::string> storedName, storedUse;
    std::vector<std::string> files;  // existing files, each binding Forward to "<file>Key"
    std::string chosen;
    // Expected isExist, which also selects the expected Forward label: the file's own key when
    // true, the default "W" when false.
    bool exists;
    // No value means that not a single warning or error may be logged; message and lines are then
    // not looked at.
    std::optional<LogLevel> level;
    std::string message;
    int lines = 1;  // a refused stored name: each of the menu's two settings components says so
};
// Names the case in test listings (the default prints raw bytes, which change every run).
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because BindingTest already brings the
// ::testing::Test base, which TestWithParam would add a second time.
class StartChoice : public BindingTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartChoice, PicksTheFileAndSaysWhatHappened) {
    const StartCase& c = GetParam();
    if (c.storedName) eng::Prefs::SetString("GameConfig", *c.storedName);
    if (c.storedUse) eng::Prefs::SetString("UsePlayerPrefs", *c.storedUse);
    // The bound key carries the file's name, so the label tells which file was read: "Mine" yields
    // "MineKey", "GameConfig" yields "GameConfigKey".
    for (const std::string& f : c.files) WriteConfig(f, "[Input]\nForward \"" + f + "Key\"\n");
    BuildMenu(StandardActions(), c.controllerFields);
    Frame();

    game::InputController& controller = Controller();
    EXPECT_EQ(controller.config.config, c.chosen);
    EXPECT_EQ(controller.isExist, c.exists);
    EXPECT_EQ(LabelOf("Forward"), c.exists ? c.chosen + "Key" : "W");
    // The other actions had no binding: their defaults are now in the file, either way.
    EXPECT_EQ(LabelOf("Jump"), "Space");
    // The dictionary is static and still holds what the menu put there. Without clearing it, the
    // lookup below could succeed on memory alone and say nothing about the file.
    ConfigManager::ConfigDictionary.clear();
    ConfigManager reread;
    reread.Setup(false, c.chosen);
    EXPECT_EQ(reread.Deserialize("Input", "Jump"), "Space");
    // The cache keeps the order of the actions, Forward, Backward, Jump, Use, and later tests
    // index it by that position.
    EXPECT_EQ(controller.InputKeysCache,
              (std::vector<std::string>{c.exists ? c.chosen + "Key" : "W", "S", "Space", "E"}));

    if (c.level) {
        EXPECT_TRUE(log.Contains(*c.level, c.message)) << log.Text();
        // Errors and warnings are added up, so an unexpected extra message fails the case just as
        // a missing one does.
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), c.lines) << log.Text();
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.Text();
    }
}

// The stored flag appears as both "True" and "true", and either spelling has to count as set. In
// the SetPlayerPrefs case "Mine" is stored and its file exists, yet "Own" must win. The lambda
// turns the case name into the test's suffix, so names must be unique and contain just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartChoice,
    ::testing::Values(
        StartCase{"DefaultFileMissing", "", {}, {}, {}, "GameConfig", false, {}, ""},
        StartCase{"DefaultFileThere", "", {}, {}, {"GameConfig", "Mine"}, "GameConfig", true, {}, ""},
        StartCase{"PreferredFileThere", "", "Mine", "True", {"GameConfig", "Mine"}, "Mine", true, {}, ""},
        StartCase{"PreferredIgnoredWithoutUsePlayerPrefs", "", "Mine", "False", {"Mine"}, "GameConfig", false, {}, ""},
        StartCase{"PreferredMissingDefaultThere", "", "Mine", "true", {"GameConfig"}, "GameConfig", true,
                  LogLevel::Warning, "Mine does not exist in the Data folder (Using default GameConfig)"},
        StartCase{"NeitherThere", "", "Mine", "True", {}, "GameConfig", false, LogLevel::Error,
                  "GameConfig does not exist in the Data folder"},
        StartCase{"SetPlayerPrefsRecreates", R"("SetPlayerPrefs": true, "ConfigName": "Own")", "Mine", "True",
                  {"Mine"}, "Own", false, LogLevel::Error,
                  "Own does not exist in the Data folder (Recreating Config File)"},
        StartCase{"StoredNameLeavingTheFolderFallsBack", "", "../Mine", "True", {"GameConfig"}, "GameConfig", true,
                  LogLevel::Error, "does not hold a plain configuration name", 2}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

TEST_F(BindingTest, SetPlayerPrefsStoresItsChoiceWhateverWasThere) {
    for (bool use : {true, false}) {
        eng::Prefs::SetString("GameConfig", "Before");
        // Stores the opposite of the value expected below, so the check cannot pass on a
        // preference that was simply left alone.
        eng::Prefs::SetString("UsePlayerPrefs", use ? "False" : "True");
        BuildMenu(StandardActions(), std::string(R"("SetPlayerPrefs": true, "ConfigName": "Chosen", "UsePlayerPrefs": )") +
                                         (use ? "true" : "false"));
        Frame();
        EXPECT_EQ(eng::Prefs::GetString("GameConfig"), "Chosen");
        EXPECT_EQ(eng::Prefs::GetString("UsePlayerPrefs"), use ? "True" : "False");
        // Removes this round's menu so that the next round does not run with two objects called
        // MENUMANAGER.
        world().DestroyImmediate(world().Find("MENUMANAGER"));
    }
}

TEST_F(BindingTest, ActionMissingFromTheFileGetsItsDefault) {
    WriteConfig("GameConfig", "[Input]\nForward \"UpArrow\"\nBackward \"DownArrow\"\nUse \"F\"\n");
    BuildMenu(StandardActions());
    Frame();
    EXPECT_EQ(LabelOf("Forward"), "UpArrow");
    EXPECT_EQ(LabelOf("Backward"), "DownArrow");
    EXPECT_EQ(LabelOf("Jump"), "Space");
    EXPECT_EQ(LabelOf("Use"), "F");
    // Compares the whole text: the stored bindings keep their order and values, and the missing
    // Jump is appended at the end of the section.
    EXPECT_EQ(ReadConfig("GameConfig"),
              "\n[Input]\nForward \"UpArrow\"\nBackward \"DownArrow\"\nUse \"F\"\nJump \"Space\"\n");
}

// The same action list is started twice. The first start finds no file; the second finds the one
// the first start wrote, which is why Zoom's label differs.
TEST_F(BindingTest, ActionWithoutDefault) {
    BuildMenu({{"Forward", "W"}, {"Zoom", ""}});
    Frame();
    EXPECT_EQ(LabelOf("Zoom"), "Set DefaultKey!");
    // Forward's default was written, but Zoom gets no line, as there was no key to write for it.
    EXPECT_EQ(ReadConfig("GameConfig"), "[Input]\nForward \"W\"\n");

    // With a file, the missing binding is written as "None".
    world().DestroyImmediate(world().Find("MENUMANAGER"));
    BuildMenu({{"Forward", "W"}, {"Zoom", ""}});
    Frame();
    EXPECT_EQ(LabelOf("Zoom"), "None");
}

// The last argument leaves the helper out. The controller must then stop before choosing a file
// name, creating a file or filling a label.
TEST_F(BindingTest, WithoutControlsHelperNothingHappens) {
    BuildMenu(StandardActions(), "", false);
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "InputController script needs ControlsHelper to work!"));
    EXPECT_TRUE(Controller().config.config.empty());
    EXPECT_FALSE(std::filesystem::exists(FileOf("GameConfig")));
    EXPECT_EQ(LabelOf("Forward"), "");
}

// Two complete rows and one without the expected children go in. The incomplete row must be left
// out without costing the rows before it their entries.
TEST_F(BindingTest, ControlsHelperBuildsTheListFromItsRows) {
    const std::string json = R"({"name": "Controls", "components": [{"type": "ControlsHelper"}], "children": [)" +
                             RowJson("Forward", "W") + "," + RowJson("Crouch", "left ctrl") + "," +
                             R"({"name": "Broken", "children": [{"name": "Only"}]}]})";
    auto* controls = eng::SceneLoader::InstantiateJson(world(), json, nullptr);
    ASSERT_TRUE(controls);
    Frame();
    auto& list = controls->GetComponent<game::ControlsHelper>()->InputsList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Input, "Forward");
    EXPECT_EQ(list[0].DefaultKey, KeyCode::W);
    EXPECT_EQ(list[0].InputButton.get(), world().Find("Controls/Forward/ForwardButton"));
    EXPECT_EQ(list[1].Input, "Crouch");
    EXPECT_EQ(list[1].DefaultKey, KeyCode::None);  // not an enumerator name
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Text();
    // The cache counts all three child rows, the broken one included, whereas InputsList holds the
    // two that could be used.
    EXPECT_EQ(controls->GetComponent<game::ControlsHelper>()->InputsCache.size(), 3u);
}

// Starts each test from a running menu whose file binds all four actions: W, S, Space and E.
class Rebinding : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        WriteConfig("GameConfig", "[Input]\nForward \"W\"\nBackward \"S\"\nJump \"Space\"\nUse \"E\"\n");
        BuildMenu(StandardActions());
        Frame();
        // Read after the first frame, not copied from the literal above, because a start can
        // itself write the file. Later comparisons then show just what the rebinding changed.
        before_ = ReadConfig("GameConfig");
    }
    std::string before_;
};

// J belongs to none of the four actions, so it is bound without a question. Jump's button is
// disabled while the key is awaited and enabled again afterwards.
TEST_F(Rebinding, AFreeKeyIsBound) {
    Click("Jump");
    EXPECT_EQ(LabelOf("Jump"), "Press Button");
    EXPECT_FALSE(ButtonComponent("MENUMANAGER/Controls/Jump/JumpButton").interactable);
    EXPECT_TRUE(Controller().rebind);
    Frame();  // nothing pressed: still waiting
    EXPECT_TRUE(Controller().rebind);

    Tap({KeyCode::J});
    EXPECT_EQ(LabelOf("Jump"), "J");
    EXPECT_FALSE(Controller().rebind);
    EXPECT_TRUE(ButtonComponent("MENUMANAGER/Controls/Jump/JumpButton").interactable);
    EXPECT_EQ(Controller().InputKeysCache, (std::vector<std::string>{"W", "S", "J", "E"}));
    ConfigManager::ConfigDictionary.clear();
    ConfigManager reread;
    reread.Setup(false, "GameConfig");
    EXPECT_EQ(reread.Deserialize("Input", "Jump"), "J");
}

TEST_F(Rebinding, KeysAreTestedInEnumerationOrder) {
    Click("Jump");
    Tap({KeyCode::Mouse1, KeyCode::K, KeyCode::Alpha5});  // Alpha5 comes first in the enumeration
    EXPECT_EQ(LabelOf("Jump"), "Alpha5");
    EXPECT_EQ(Controller().InputKeysCache[2], "Alpha5");
}

// E is already the key of Use itself. That must not be taken for a duplicate: no dialogue opens,
// and the file stays as it was.
TEST_F(Rebinding, TheSameKeyAgainCancels) {
    Click("Use");
    Tap({KeyCode::E});
    EXPECT_EQ(LabelOf("Use"), "E");
    EXPECT_FALSE(Controller().rebind);
    EXPECT_TRUE(ButtonComponent("MENUMANAGER/Controls/Use/UseButton").interactable);
    EXPECT_EQ(ReadConfig("GameConfig"), before_);
    EXPECT_FALSE(Options().DuplicateControl->activeSelf());
}

// W belongs to Forward, so nothing is bound yet. Waiting for a key has ended, but the label still
// reads "Press Button" and the page's Apply and Back buttons stay disabled until the question is
// answered.
TEST_F(Rebinding, AKeyOfAnotherActionAsksFirst) {
    Click("Jump");
    Tap({KeyCode::W});
    EXPECT_TRUE(Options().DuplicateControl->activeSelf());
    EXPECT_EQ(game::ControlLabels::LabelText(Options().DuplicateControl), "Input key \"W\" is already defined");
    EXPECT_EQ(Options().RewriteKeycode, "W");
    EXPECT_FALSE(Options().ApplyButton->interactable);
    EXPECT_FALSE(Options().BackButton->interactable);
    EXPECT_EQ(LabelOf("Jump"), "Press Button");
    EXPECT_FALSE(Controller().rebind);
    EXPECT_TRUE(ButtonComponent("MENUMANAGER/Controls/Jump/JumpButton").interactable);
    EXPECT_EQ(ReadConfig("GameConfig"), before_);
}

// The key moves and is not shared: the cache goes from W, S, Space, E to None, S, W, E, and both
// changes must be in the file.
TEST_F(Rebinding, RewriteAnswerMovesTheKey) {
    Click("Jump");
    Tap({KeyCode::W});
    Options().Rewrite();
    EXPECT_EQ(LabelOf("Jump"), "W");
    EXPECT_EQ(LabelOf("Forward"), "None");
    EXPECT_EQ(Controller().InputKeysCache, (std::vector<std::string>{"None", "S", "W", "E"}));
    EXPECT_FALSE(Options().DuplicateControl->activeSelf());
    EXPECT_TRUE(Options().ApplyButton->interactable);
    EXPECT_TRUE(Options().BackButton->interactable);
    ConfigManager::ConfigDictionary.clear();
    ConfigManager reread;
    reread.Setup(false, "GameConfig");
    EXPECT_EQ(reread.Deserialize("Input", "Forward"), "None");
    EXPECT_EQ(reread.Deserialize("Input", "Jump"), "W");

    // The dialogue is over: a second answer changes nothing.
    const std::string after = ReadConfig("GameConfig");
    // S is Backward's key, so an answer that was still accepted here would alter the file and show
    // up in the comparison.
    Controller().Rewrite("S");
    EXPECT_EQ(ReadConfig("GameConfig"), after);
}

TEST_F(Rebinding, BackAnswerKeepsTheOldKey) {
    Click("Jump");
    Tap({KeyCode::W});
    Options().BackRewrite();
    EXPECT_EQ(LabelOf("Jump"), "Space");
    EXPECT_EQ(LabelOf("Forward"), "W");
    EXPECT_EQ(ReadConfig("GameConfig"), before_);
    EXPECT_FALSE(Options().DuplicateControl->activeSelf());
    EXPECT_TRUE(Options().ApplyButton->interactable);

    // The button works again afterwards.
    Click("Jump");
    Tap({KeyCode::J});
    EXPECT_EQ(LabelOf("Jump"), "J");
}

// Clicks the Jump button from inside a frame in which Mouse0 went down, as a
// quick tap on the button does.
class TapClicker : public eng::Component {
public:
    std::function<void()> click;
    // The test for click comes first because calling an empty std::function throws, and the member
    // is empty until a test fills it.
    void Update() override {
        if (eng::Input::GetKeyDown(KeyCode::Mouse0) && click) click();
    }
};
REGISTER_COMPONENT(TapClicker, t) {}

// The press of Mouse0 that clicks the button is still "down" in the frame in which the controller
// starts waiting. It must not be taken as the answer, while a second press of Mouse0 must be.
TEST_F(BindingTest, TheTapThatOpensTheDialogueIsNotTheKeyItBinds) {
    auto* clicker = world().CreateObject("Clicker")->AddComponent<TapClicker>();  // updates before the menu
    WriteConfig("GameConfig", "[Input]\nForward \"W\"\nBackward \"S\"\nJump \"Space\"\nUse \"E\"\n");
    BuildMenu(StandardActions());
    Frame();
    clicker->click = [this] { Click("Jump"); };
    Tap({KeyCode::Mouse0});
    EXPECT_TRUE(Controller().rebind);
    EXPECT_EQ(LabelOf("Jump"), "Press Button");
    // Without this the second tap would click Jump again in the same frame in which it should be
    // read as the new key.
    clicker->click = nullptr;
    Tap({KeyCode::Mouse0});
    EXPECT_EQ(LabelOf("Jump"), "Mouse0");
}

// The dialogue belongs to Jump until a key arrives. The click on Use must not take it over, so J
// ends up on Jump and Use keeps E.
TEST_F(Rebinding, AClickWhileWaitingIsIgnored) {
    Click("Jump");
    Click("Use");
    EXPECT_EQ(LabelOf("Use"), "E");
    Tap({KeyCode::J});
    EXPECT_EQ(LabelOf("Jump"), "J");
    EXPECT_EQ(LabelOf("Use"), "E");
}

}  // namespace
}  // namespace config_test
