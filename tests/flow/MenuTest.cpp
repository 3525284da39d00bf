// The menu's character choice: a first launch, the waits counted on the
// device clock across restarts, the countdown texts, and stored progress the
// game never writes itself.
#include <filesystem>
#include <fstream>

#include "game/flow/Manager.h"
#include "platform/core/Analytics.h"
#include "platform/ui/RectTransform.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::ProgressKeys;
using std::chrono::seconds;

// Launches the menu with the device clock moved by AdvanceClock and checks which characters can be
// chosen, what their countdowns say and what is stored. The waits are measured from a stored
// first-launch time, so the tests quit, move the clock and launch again to stand for a closed
// game. The damaged-value cases run one body over a list of stored values, each paired with its
// own check. The last test measures the menu's layout on several screen sizes.
constexpr const char* kCards = "Canvas/MainPage/Cards/";

class MenuTest : public FlowTest {
public:
    bool Usable(const std::string& character) {
        // A path that finds no button also gives false, so a misspelt name looks like a locked
        // character.
        auto* b = Get<eng::Button>(kCards + character);
        return b && b->IsInteractable();
    }
    std::string Countdown(const std::string& character) { return TextOf(std::string(kCards) + character + "/Countdown"); }
    bool CountdownShown(const std::string& character) { return Shown(std::string(kCards) + character + "/Countdown"); }
    std::vector<std::string> SelectedMarkers() {
        std::vector<std::string> shown;
        // In the order of the stored character number: 0 is Pogrin, 1 Quillo, 2 Vantor. All the
        // markers are collected, so comparing with a list of one name also proves that no second
        // one is shown.
        for (const char* c : {"Pogrin", "Quillo", "Vantor", "Morrik"})
            if (Shown(std::string(kCards) + c + "Selected")) shown.push_back(c);
        return shown;
    }
    game::Manager* manager() { return Get<game::Manager>("Canvas"); }
};

TEST_F(MenuTest, AFirstLaunchSelectsPogrinAndCountsEveryWaitFromItsFullLength) {
    LaunchToMenu();
    EXPECT_EQ(SelectedMarkers(), std::vector<std::string>{"Pogrin"});
    EXPECT_TRUE(Usable("Pogrin"));
    for (const char* c : {"Quillo", "Vantor", "Morrik"}) {
        EXPECT_FALSE(Usable(c)) << c;
        EXPECT_TRUE(CountdownShown(c)) << c;
    }
    // The full waits are 3600, 10800 and 21600 seconds.
    EXPECT_EQ(Countdown("Quillo"), "01:00:00");
    EXPECT_EQ(Countdown("Vantor"), "03:00:00");
    EXPECT_EQ(Countdown("Morrik"), "06:00:00");
    EXPECT_EQ(ProgressKeys::Character(), 0);
    EXPECT_EQ(ProgressKeys::FirstLaunchTicks(), manager()->timesaved);
    EXPECT_EQ(TextOf("Canvas/MainPage/Coins/Amount"), "0");
    // The stored level is still 0, so there is nothing to continue.
    EXPECT_FALSE(Get<eng::Button>("Canvas/MainPage/Buttons/Continue")->IsInteractable());
    EXPECT_EQ(ProgressKeys::Level(), 0);

    // The seconds tick by on the device clock.
    AdvanceClock(seconds(3600 - 3725 + 3600 * 5));  // Morrik has 1:02:05 left
    // The text is written in a frame, so moving the clock alone does not change it.
    Frames(1);
    EXPECT_EQ(Countdown("Morrik"), "01:02:05");
}

TEST_F(MenuTest, QuilloIsUsableAnHourAfterTheFirstLaunchAlsoWhenTheGameWasClosedMeanwhile) {
    LaunchToMenu();
    Quit();
    AdvanceClock(seconds(3599));
    LaunchToMenu();
    EXPECT_FALSE(Usable("Quillo"));
    EXPECT_EQ(Countdown("Quillo"), "00:00:01");
    Quit();
    // Makes exactly 3600 seconds since the first launch: the wait is over at its full length, not
    // one second after.
    AdvanceClock(seconds(1));
    LaunchToMenu();
    EXPECT_TRUE(Usable("Quillo"));
    EXPECT_FALSE(CountdownShown("Quillo"));
    EXPECT_FALSE(Usable("Vantor"));
    // Both waits run from the same moment, so the hour that opened Quillo is taken off Vantor's
    // three.
    EXPECT_EQ(Countdown("Vantor"), "02:00:00");

    Tap(std::string(kCards) + "Quillo");
    EXPECT_EQ(SelectedMarkers(), std::vector<std::string>{"Quillo"});
    EXPECT_EQ(ProgressKeys::Character(), 1);
    std::ifstream events(eng::Analytics::FilePath());
    std::string all((std::istreambuf_iterator<char>(events)), {});
    // Searched with its quotation marks, so that a longer word containing the name would not
    // match.
    EXPECT_NE(all.find("\"Quillo\""), std::string::npos) << all;
    // The choice survives the next launch.
    Quit();
    LaunchToMenu();
    EXPECT_EQ(SelectedMarkers(), std::vector<std::string>{"Quillo"});
}

TEST_F(MenuTest, ADeviceClockSetBeforeTheFirstLaunchUnlocksNothing) {
    LaunchToMenu();
    Quit();
    // Thirty days back puts the clock before the stored first launch. The elapsed time is then
    // held at zero, so the waits show their full length and never more.
    AdvanceClock(-seconds(86400 * 30));
    LaunchToMenu();
    for (const char* c : {"Quillo", "Vantor", "Morrik"}) EXPECT_FALSE(Usable(c)) << c;
    EXPECT_EQ(Countdown("Quillo"), "01:00:00");
    EXPECT_EQ(Countdown("Morrik"), "06:00:00");
    EXPECT_FLOAT_EQ(manager()->ElapsedSeconds(), 0.0f);
}

int SecondsLines(const eng::LogCapture& log) {
    int n = 0;
    // An empty line also has no character other than a digit, so it is ruled out first. A line
    // with a sign, a point or any word is not counted.
    for (const eng::LogLine& line : log.Lines())
        if (!line.text.empty() && line.text.find_first_not_of("0123456789") == std::string::npos) ++n;
    return n;
}

TEST_F(MenuTest, TheElapsedSecondsReachTheConsoleOnlyWithShowDebug) {
    LaunchToMenu();
    // Opened after the launch, so only lines from the frames below are looked at.
    eng::LogCapture log;
    Frames(30);
    EXPECT_EQ(SecondsLines(log), 0) << log.Text();
    manager()->showDebug = true;
    AdvanceClock(seconds(42));
    Frames(3);
    // One line in each frame, not one in each second: three frames give three lines.
    EXPECT_EQ(SecondsLines(log), 3) << log.Text();
    EXPECT_TRUE(log.Contains("42"));
}

TEST(CountdownText, FieldsAreTwoDigitsAndTheHoursWrapAtSixty) {
    struct Case {
        float remaining;
        const char* text;
    };
    // 90061 is 25 hours and 61 seconds, so hours run on past a day. 216061 is 60 hours and 61
    // seconds, and there the hours start again from 0. Negative time is not held at zero: -5 keeps
    // its sign in front of the two digits.
    for (const Case& c : {Case{90061, "25:01:01"}, Case{3725, "01:02:05"}, Case{3600, "01:00:00"}, Case{59, "00:00:59"},
                          Case{0, "00:00:00"}, Case{216061, "00:01:01"}, Case{-5, "00:00:-05"}})
        EXPECT_EQ(game::Manager::CountdownText(c.remaining), c.text) << c.remaining;
}

TEST_F(MenuTest, TheContinueButtonOpensOnceALevelHasRaisedTheStoredLevel) {
    LaunchToMenu();
    auto* resume = Get<eng::Button>("Canvas/MainPage/Buttons/Continue");
    EXPECT_FALSE(resume->IsInteractable());
    ProgressKeys::SetLevel(1);
    // The menu reads the stored level again as it runs, so the button opens without a relaunch.
    Frames(1);
    EXPECT_TRUE(resume->IsInteractable());
}

TEST_F(MenuTest, ClearingProgressMakesTheNextMenuAFirstLaunch) {
    ProgressKeys::SetCharacter(2);
    // A tick is a ten-millionth of a second, so this is 20000 seconds ago: past Vantor's 10800,
    // which the stored choice needs, but short of Morrik's 21600.
    ProgressKeys::SetFirstLaunchTicks(ProgressKeys::LocalTicksNow() - 20000ULL * 10000000ULL);
    ProgressKeys::AddCoins(1500);
    ProgressKeys::UnlockLevel(3);
    LaunchToMenu();
    EXPECT_EQ(SelectedMarkers(), std::vector<std::string>{"Vantor"});
    Tap("Canvas/MainPage/Buttons/ClearProgress");
    // The first tap only opens the question; progress is cleared by this one.
    Tap("Canvas/ConfirmClear/Panel/Yes");
    Frames(2);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(SelectedMarkers(), std::vector<std::string>{"Pogrin"});
    // Back to the full wait, so the first-launch time was stored anew and not merely removed.
    EXPECT_EQ(Countdown("Vantor"), "03:00:00");
    EXPECT_EQ(ProgressKeys::Coins(), 0);
    EXPECT_FALSE(ProgressKeys::IsLevelUnlocked(3));
}

// The "new house" panel in its slot: the hour counts down on the clock a
// headless run uses (the device's), carries over a restart, and ends in a
// claim button that works.
TEST_F(MenuTest, TheTimedUnlockPanelCountsTheHourDownAndOffersTheClaimOnceItIsOver) {
    const std::string panel = "Canvas/MainPage/TimedUnlockSlot/TimedUnlock/";
    LaunchToMenu();
    Seconds(2);
    EXPECT_EQ(TextOf(panel + "Info"), "00:59:57");
    EXPECT_FALSE(Get<eng::Button>(panel + "Claim")->IsInteractable());
    EXPECT_FALSE(Shown(panel + "Debug"));
    EXPECT_FALSE(Shown(panel + "Available"));
    Tap(panel + "ShowRewards");
    ASSERT_TRUE(Shown(panel + "Available"));
    // Taken once the list is open, so that its entries are there to be counted.
    eng::Transform* group = &Find(panel + "Available/Group")->transform();
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(TextOf(panel + "Available/Group/TimedRewardEntry/Amount"), "500");
    EXPECT_EQ(TextOf(panel + "Available/Group/TimedRewardEntry/Unit"), "金币");
    Tap(panel + "Available/Group/TimedRewardEntry");
    EXPECT_FALSE(Shown(panel + "Available"));
    // Tapping an entry closes the list and claims nothing.
    EXPECT_EQ(ProgressKeys::NewHouse(), 0);

    Quit();
    AdvanceClock(seconds(3600));
    // Opened before the launch, so a line written while the menu starts is counted as well.
    eng::LogCapture log;
    LaunchToMenu();
    Frames(2);
    EXPECT_EQ(ProgressKeys::NewHouse(), 1);
    EXPECT_EQ(TextOf(panel + "Info"), "Reward Ready!");
    auto* claim = Get<eng::Button>(panel + "Claim");
    EXPECT_TRUE(claim->IsInteractable());
    // Written when the wait is found to be over, and not again in the frames after it.
    EXPECT_EQ(log.CountContaining("Reward Ready!"), 1) << log.Text();
    Tap(panel + "Claim");
    // The claim can be made once; the button closes with it.
    EXPECT_FALSE(claim->IsInteractable());
}

// Values the game never writes: the key's default (or the nearest value in
// range), one warning however often it is read, and nothing else touched.
struct DamagedCase {
    const char* name;
    // Runs before the menu is launched, so the game meets the value on its first read.
    void (*store)();
    // Gets the running fixture, because the lambdas in the list stand outside any test and reach
    // its helpers through this reference.
    void (*check)(MenuTest&);
};

// Takes the parameter interface alone, since MenuTest already brings the test base and
// TestWithParam would add a second one.
class DamagedProgressTest : public MenuTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProgressTest, ReadsAsTheDefaultWithOneWarningAndResetsNothingElse) {
    ProgressKeys::SetCharacter(0);
    // 7200 seconds ago: Quillo is open and Vantor has an hour left, so a lost first-launch time
    // shows in either countdown.
    ProgressKeys::SetFirstLaunchTicks(ProgressKeys::LocalTicksNow() - 7200ULL * 10000000ULL);
    ProgressKeys::UnlockLevel(2);
    ProgressKeys::AddCoins(700);
    ProgressKeys::SetLevel(1);
    // Comes after the sound values, so that it overwrites one of them or adds one bad key beside
    // them.
    GetParam().store();
    eng::LogCapture log;
    LaunchToMenu();
    // The values are read over and over in these frames, and the single warning must hold through
    // all of them.
    Frames(60);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << log.Text();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();
    GetParam().check(*this);
    EXPECT_TRUE(ProgressKeys::IsLevelUnlocked(2));
}

// Out-of-range numbers for level and coins go to the nearest allowed value: level 12 to
// kLastLevel, -50 coins to 0. Text where a number belongs reads as the key's default. The last
// argument names each instance after its case, so case names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedProgressTest,
    ::testing::Values(
        DamagedCase{"TimeNotANumber", [] { eng::Prefs::SetString("time", "yesterday"); },
                    [](MenuTest& menu) {
                        // The waits count from now rather than unlock anything.
                        EXPECT_EQ(menu.TextOf("Canvas/MainPage/Cards/Quillo/Countdown"), "01:00:00");
                        EXPECT_EQ(ProgressKeys::Coins(), 700);
                    }},
        DamagedCase{"TimeAsNumber", [] { eng::Prefs::SetInt("time", 5); },
                    [](MenuTest& menu) { EXPECT_EQ(menu.TextOf("Canvas/MainPage/Cards/Vantor/Countdown"), "03:00:00"); }},
        DamagedCase{"CoinsAsText", [] { eng::Prefs::SetString("Coins", "lots"); },
                    [](MenuTest& menu) {
                        // The 700 coins stored before were overwritten by the text, so the amount
                        // falls to the default of 0.
                        EXPECT_EQ(menu.TextOf("Canvas/MainPage/Coins/Amount"), "0");
                        EXPECT_FALSE(menu.Shown("Canvas/MainPage/Cards/Quillo/Countdown"));  // unlocked an hour ago
                    }},
        DamagedCase{"NegativeCoins", [] { eng::Prefs::SetInt("Coins", -50); },
                    [](MenuTest& menu) { EXPECT_EQ(menu.TextOf("Canvas/MainPage/Coins/Amount"), "0"); }},
        DamagedCase{"CharacterNine", [] { eng::Prefs::SetInt("chacater", 9); },
                    [](MenuTest& menu) {
                        // 9 is no character, so the choice falls back to number 0.
                        EXPECT_EQ(menu.SelectedMarkers(), std::vector<std::string>{"Pogrin"});
                        EXPECT_EQ(ProgressKeys::Coins(), 700);
                    }},
        DamagedCase{"LevelAsText", [] { eng::Prefs::SetString("level", "one"); },
                    [](MenuTest& menu) {
                        // The text replaced the stored level 1, and the default of 0 closes the
                        // button.
                        EXPECT_FALSE(menu.Get<eng::Button>("Canvas/MainPage/Buttons/Continue")->IsInteractable());
                    }},
        DamagedCase{"LevelOfTwelve", [] { eng::Prefs::SetInt("level", 12); },
                    [](MenuTest&) { EXPECT_EQ(ProgressKeys::Level(), ProgressKeys::kLastLevel); }},
        DamagedCase{"UnlockAsText", [] { eng::Prefs::SetString("unlocklevel3", "yes"); },
                    [](MenuTest& menu) {
                        // The badges are on the level select, which has to be opened before one
                        // can count as shown.
                        menu.Tap("Canvas/MainPage/Buttons/Start");
                        EXPECT_TRUE(menu.Shown("Canvas/LevelSelect/Levels/Level3/Badge"));
                    }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace flow_test

namespace flow_test {
namespace {

// The main page's title, the button column and the notices at the bottom
// keep apart at every screen shape a phone or a desktop has, notch or not.
TEST_F(FlowTest, TheMenusTitleButtonsAndNoticesKeepApartOnEveryScreen) {
    struct Screen {
        const char* name;
        eng::Vec2 size;
        // The first value is the left inset, so the notch case keeps 120 pixels free on the left.
        eng::SafeAreaInsets insets;
    } screens[] = {
        {"640x480", {640, 480}, {}},           {"1280x720", {1280, 720}, {}},
        {"2048x1536", {2048, 1536}, {}},       {"2400x1080", {2400, 1080}, {}},
        {"2400x1080, notch", {2400, 1080}, {120, 0, 0, 0}}, {"2520x1080", {2520, 1080}, {}},
    };
    const char* const above[] = {"Canvas/MainPage/Title/Text", "Canvas/MainPage/Title/Tagline"};
    const char* const below[] = {"Canvas/MainPage/Notice", "Canvas/MainPage/ServiceContact/Text"};
    LaunchToMenu();
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // The layout and the input each hold a screen size, so both are set before the frame that
        // lays the menu out again.
        world().System<eng::UiSystem>().SetScreenSize(s.size);
        eng::Input::SetScreenSize(s.size);
        eng::Input::SetSafeArea(s.insets);
        Frames(1);
        // Measured anew at each call, because the rectangles change with the screen.
        auto rect = [&](const std::string& path) { return Get<eng::RectTransform>(path)->ScreenRect(); };
        // Walks the column's children instead of a list of names, so a button added later is
        // checked too.
        for (eng::Transform* button : Find("Canvas/MainPage/Buttons")->transform().children()) {
            const eng::UiRect b = button->object().GetComponent<eng::RectTransform>()->ScreenRect();
            const std::string name = button->object().name;
            EXPECT_GE(b.min.x, s.insets.left) << name;
            // y grows upwards here: an element is above a button when its lower edge is higher
            // than the button's upper edge.
            for (const char* path : above) EXPECT_GT(rect(path).min.y, b.max.y) << path << " over " << name;
            for (const char* path : below) {
                // A hidden notice takes no room on the screen, so its rectangle does not matter.
                if (!Shown(path)) continue;
                EXPECT_LT(rect(path).max.y, b.min.y) << path << " under " << name;
            }
        }
    }
}

}  // namespace
}  // namespace flow_test
