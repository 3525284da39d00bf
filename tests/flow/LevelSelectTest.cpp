// The level-select screen: locked levels and their videos, loading a level
// behind the overlay, interstitials, the level gift, rewards that come late,
// and the coin gifts.
#include <filesystem>
#include <fstream>

#include "game/flow/LevelLoader.h"
#include "game/flow/SceneLoader.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::ProgressKeys;

// Plays the menu scene through taps on scene paths, then compares stored progress, the active
// scene and the calls that reached the host. A test opens the level select, taps, and either runs
// frames until a load is through or hands over a video's reward with host->DeliverReward. Asking
// for a video and granting what it pays for are separate steps, so the tests look at the lock
// state on both sides of the reward. ProgressKeys outlives Quit, which lets one test make several
// visits.
constexpr const char* kLevels = "Canvas/LevelSelect/Levels/";

class LevelSelectTest : public FlowTest {
public:
    // An ASSERT in a helper leaves only the helper, so after a failure here the calling test still
    // runs on.
    void OpenLevelSelect() {
        LaunchToMenu();
        Tap("Canvas/MainPage/Buttons/Start");
        ASSERT_TRUE(Shown("Canvas/LevelSelect"));
    }
    bool BadgeShown(int level) { return Shown(std::string(kLevels) + "Level" + std::to_string(level) + "/Badge"); }
    void TapLevel(int level) { Tap(std::string(kLevels) + "Level" + std::to_string(level)); }
    // Frames until the scene changes (or a few seconds pass).
    void UntilSceneChanges() {
        // The name is taken at the call, so call this before the change happens. A load that never
        // finishes runs out the 300 frames without a failure, which is why callers check the scene
        // afterwards.
        std::string from = Active();
        for (int i = 0; i < 300 && Active() == from; ++i) Frames(1);
    }
    std::vector<int> InsertPlacements() {
        std::vector<int> placements;
        for (const eng::HostCall& call : host->CallsTo("openInsert")) placements.push_back(std::get<int32_t>(call.args[0]));
        return placements;
    }
    // Looked up at each call, since the component lives on the menu's Canvas and a pointer kept
    // across a Quit would be stale.
    game::LevelLoader* loader() { return Get<game::LevelLoader>("Canvas"); }
};

TEST_F(LevelSelectTest, ALockedLevelAsksForAVideoAndLoadsOnTheNextPressOnceItWasWatched) {
    OpenLevelSelect();
    EXPECT_TRUE(BadgeShown(2) && BadgeShown(3) && BadgeShown(4));
    TapLevel(2);
    // A load started by mistake would get these five frames to show itself before the scene is
    // checked.
    Frames(5);
    EXPECT_EQ(host->CountOf("openVideo"), 1);
    EXPECT_EQ(Active(), "Menu");  // nothing loads before the video
    EXPECT_FALSE(ProgressKeys::IsLevelUnlocked(2));
    EXPECT_TRUE(BadgeShown(2));

    host->DeliverReward();
    // No frame runs between the reward and these checks: the key and the badge both change inside
    // the callback.
    EXPECT_TRUE(ProgressKeys::IsLevelUnlocked(2));
    EXPECT_FALSE(BadgeShown(2));
    EXPECT_TRUE(BadgeShown(3));

    TapLevel(2);
    EXPECT_TRUE(Shown("Canvas/LoadingOverlay"));
    // Still the one video from the first press: an open level goes straight to loading.
    EXPECT_EQ(host->CountOf("openVideo"), 1);
    UntilSceneChanges();
    EXPECT_EQ(Active(), "devilehouse");
    // A level's build index is its number plus one, so level 2 is scene 3.
    EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, 3);
    EXPECT_EQ(ProgressKeys::Level(), 1);
}

TEST_F(LevelSelectTest, LevelsBeyondTheFirstShowInterstitialZeroOnTheirWayIn) {
    for (int n = 2; n <= 4; ++n) ProgressKeys::UnlockLevel(n);
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        OpenLevelSelect();
        // Constant is a component of the running game, so the channel is set after the launch and
        // again in each round.
        game::Constant::instance->qudao = game::QuDaoType::OPPO;
        // Level 1 has no badge of its own, so its round looks at level 2's, which the unlocks
        // above have removed as well.
        EXPECT_FALSE(BadgeShown(level == 1 ? 2 : level));
        // Drops what the launch sent, so that the list below holds just the calls made by the tap.
        host->ClearCalls();
        TapLevel(level);
        // Checked before a frame runs, so the interstitial has to be opened by the tap itself.
        // Levels 2 to 4 give exactly one call, with placement 0.
        EXPECT_EQ(InsertPlacements(), level == 1 ? std::vector<int>{} : std::vector<int>{0});
        UntilSceneChanges();
        EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, level + 1);
        Quit();
    }
}

TEST_F(LevelSelectTest, TheLevelGiftOffersTheFirstLockedLevelForAVideo) {
    ProgressKeys::UnlockLevel(2);
    ProgressKeys::UnlockLevel(3);
    OpenLevelSelect();
    Tap("Canvas/LevelSelect/Gift");
    EXPECT_TRUE(Shown("Canvas/LevelSelect/LevelGift"));
    // Levels 2 and 3 are open, so the search for a locked level ends at 4.
    EXPECT_EQ(loader()->LevelNum, 4);
    host->ClearCalls();
    Tap("Canvas/LevelSelect/LevelGift/Panel/Claim");
    EXPECT_FALSE(Shown("Canvas/LevelSelect/LevelGift"));
    // An ASSERT, because the next line indexes the first of these calls.
    ASSERT_EQ(host->CountOf("changeState"), 1);
    EXPECT_EQ(std::get<int32_t>(host->CallsTo("changeState")[0].args[0]), 6);
    // Claiming closes the panel but grants nothing; the key waits for the reward.
    EXPECT_FALSE(ProgressKeys::IsLevelUnlocked(4));
    host->DeliverReward();
    EXPECT_TRUE(ProgressKeys::IsLevelUnlocked(4));
    EXPECT_FALSE(BadgeShown(4));
    // Everything is open now, but a gift was offered during this visit: it
    // shows again for the same level.
    Tap("Canvas/LevelSelect/Gift");
    EXPECT_TRUE(Shown("Canvas/LevelSelect/LevelGift"));

    // A fresh visit with everything open closes the gift at once.
    Quit();
    // The relaunch brings a new loader that has not offered a level yet, so with 2, 3 and 4 open
    // it finds nothing to offer.
    OpenLevelSelect();
    host->ClearCalls();
    Tap("Canvas/LevelSelect/Gift");
    EXPECT_FALSE(Shown("Canvas/LevelSelect/LevelGift"));
    EXPECT_EQ(host->CountOf("changeState"), 1);
}

TEST_F(LevelSelectTest, AnUnlockVideoIsWrittenFirstSoAShortBadgeListLosesNothing) {
    OpenLevelSelect();
    // Badges start at level 2, so level 4's would be entry 2 and a list of one entry ends before
    // it. The unlock must therefore not depend on finding the badge.
    loader()->adshow.resize(1);  // only level 2's badge
    loader()->LoadLevel(4);
    host->DeliverReward();
    EXPECT_TRUE(ProgressKeys::IsLevelUnlocked(4));
    EXPECT_TRUE(BadgeShown(2));
}

TEST_F(LevelSelectTest, ALevelOutsideTheBuildIsRefusedWithOneWarningEach) {
    OpenLevelSelect();
    host->ClearCalls();
    eng::LogCapture log;
    // 0 and 5 are the nearest values outside the levels 1 to 4. The loader is called directly, as
    // no button carries such a number.
    for (int index : {0, -1, 5, 99}) loader()->LoadLevel(index);
    Frames(5);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4) << log.Text();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FALSE(Shown("Canvas/LoadingOverlay"));
    // The refusal comes before any request for a video or an interstitial.
    EXPECT_TRUE(host->calls().empty());
    EXPECT_EQ(ProgressKeys::Level(), 0);
}

// The game plays from a copy of its assets in which levels 2 to 4 are broken
// three ways: not JSON, gone, and JSON that names a component nobody has.
class BrokenLevelTest : public LevelSelectTest {
public:
    void SetUp() override {
        // The base fixture goes first, and the broken copy is complete before a test launches the
        // game from it.
        LevelSelectTest::SetUp();
        const std::filesystem::path copy = assets.path() / "assets";
        std::filesystem::copy(eng::Resources::AssetsRoot(), copy, std::filesystem::copy_options::recursive);
        // Level 2's text stops in the middle of a key, so the parser meets the end of input inside
        // a string.
        Write(copy / "scenes/devilehouse.json", R"({"objects": [{"name": "Hall", "chil)");
        std::filesystem::remove(copy / "scenes/exterior.json");
        Write(copy / "scenes/interior.json", R"({"objects": [{"name": "Hall", "components": [{"type": "NoSuchThing"}]}]})");
        assetsDir = copy.string();
        // Unlocked, so that a tap starts the load instead of asking for a video.
        for (int n = 2; n <= 4; ++n) ProgressKeys::UnlockLevel(n);
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the new text is on
        // disk before the next line runs.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    testing_support::TempDir assets;
};

TEST_F(BrokenLevelTest, ALevelThatFailsToLoadHandsTheLevelSelectBackWithANotice) {
    struct Case {
        int level;
        const char* fault;  // what the one console line names
    } cases[] = {{2, "devilehouse.json"}, {3, "exterior"}, {4, "NoSuchThing"}};
    OpenLevelSelect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new capture for each case, so the single error counted below belongs to this level
        // alone.
        eng::LogCapture log;
        // The rounds share one menu without a relaunch, so from the second round on the tap also
        // shows that the buttons work after a failed load.
        TapLevel(c.level);
        EXPECT_TRUE(Shown("Canvas/LoadingOverlay"));
        Seconds(0.5f);
        EXPECT_EQ(Active(), "Menu");
        EXPECT_FALSE(Shown("Canvas/LoadingOverlay"));
        EXPECT_TRUE(Shown("Canvas/LevelSelect"));
        EXPECT_TRUE(Shown("Canvas/LevelSelect/LoadFailed"));
        EXPECT_EQ(TextOf("Canvas/LevelSelect/LoadFailed/Text"), "关卡文件缺失或已损坏，无法载入");
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.fault)) << log.Text();
    }
    // The notice goes by itself, and in English it speaks English.
    Seconds(game::LevelLoader::kLoadFailedSeconds);
    EXPECT_FALSE(Shown("Canvas/LevelSelect/LoadFailed"));
    // Set before the next failure, whose notice then takes the new language.
    game::LocalizationManager::GetInstance().setLang(game::LocalizationManager::english);
    TapLevel(2);
    Seconds(0.5f);
    EXPECT_EQ(TextOf("Canvas/LevelSelect/LoadFailed/Text"), "The level's file is missing or damaged.");

    // Every button works again: the first level loads, from the copy.
    TapLevel(1);
    // Gone with the press itself, although its display time is not over yet.
    EXPECT_FALSE(Shown("Canvas/LevelSelect/LoadFailed"));
    UntilSceneChanges();
    EXPECT_EQ(Active(), "Scene City");
}

// The menu's other loader (continue or new game behind the loading screen)
// gives the menu back the same way.
TEST_F(BrokenLevelTest, TheGeneralLoaderGivesTheMenuBackWhenItsSceneFails) {
    LaunchToMenu();
    auto* loader = Get<game::SceneLoader>("Canvas");
    ASSERT_NE(loader, nullptr);
    loader->NewGameAsync("devilehouse");
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/LoadingOverlay"));
    EXPECT_FALSE(Shown("Canvas/MainPage"));
    Seconds(0.5f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FALSE(Shown("Canvas/LoadingOverlay"));
    EXPECT_TRUE(Shown("Canvas/MainPage"));
    // Being visible is not enough: the page must also answer a press again.
    Tap("Canvas/MainPage/Buttons/Start");
    EXPECT_TRUE(Shown("Canvas/LevelSelect"));
}

TEST_F(LevelSelectTest, ARewardThatComesAfterTheMenuIsGoneStillUnlocksAndPays) {
    struct Case {
        const char* name;
        const char* tap;
        void (*check)();
    };
    const Case cases[] = {
        {"level unlock", "Canvas/LevelSelect/Levels/Level3", [] { EXPECT_TRUE(ProgressKeys::IsLevelUnlocked(3)); }},
        {"level gift", "Canvas/LevelSelect/Gift", [] { EXPECT_TRUE(ProgressKeys::IsLevelUnlocked(2)); }},
        {"coin gift", "Canvas/MainPage/Coins/Add", [] { EXPECT_EQ(ProgressKeys::Coins(), 500); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLevelSelect();
        // The coin button sits on the main page, which has to be in front before it can be tapped.
        if (std::string(c.tap).find("Coins") != std::string::npos) Tap("Canvas/LevelSelect/Back");
        Tap(c.tap);
        if (std::string(c.name) == "level gift") Tap("Canvas/LevelSelect/LevelGift/Panel/Claim");
        ASSERT_EQ(host->CountOf("openVideo"), 1);
        // The player leaves for level 1 while the video plays.
        if (Shown("Canvas/LevelSelect")) loader()->LoadLevel(1);
        else world().scenes().LoadScene("Scene City");
        UntilSceneChanges();
        // Makes sure the menu is really gone; otherwise the reward would arrive in the ordinary
        // way and prove nothing.
        ASSERT_EQ(Active(), "Scene City");
        eng::LogCapture log;
        host->DeliverReward();
        Frames(2);
        c.check();
        EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
        Quit();
        // Each case counts from an empty store: the gift must find level 2 locked, and the coins
        // must come to exactly 500.
        ProgressKeys::ClearAll();
    }
}

TEST_F(LevelSelectTest, CoinGiftsOf500And1000ArePaidAfterTheirVideos) {
    LaunchToMenu();
    Tap("Canvas/MainPage/Buttons/CoinGift");
    EXPECT_TRUE(Shown("Canvas/CoinsGift"));
    Tap("Canvas/CoinsGift/Panel/Small");
    EXPECT_FALSE(Shown("Canvas/CoinsGift"));
    // Choosing a gift closes the panel, but the coins wait for the video.
    EXPECT_EQ(ProgressKeys::Coins(), 0);
    host->DeliverReward();
    EXPECT_EQ(TextOf("Canvas/MainPage/Coins/Amount"), "500");
    Tap("Canvas/MainPage/Buttons/CoinGift");
    Tap("Canvas/CoinsGift/Panel/Large");
    host->DeliverReward();
    host->DeliverReward();  // a repeated callback grants nothing more
    EXPECT_EQ(TextOf("Canvas/MainPage/Coins/Amount"), "1500");
    EXPECT_EQ(ProgressKeys::Coins(), 1500);

    // In test mode the gift is granted at once, without a video.
    game::Constant::instance->isTest = true;
    Tap("Canvas/MainPage/Coins/Add");
    // 1500 from the two videos plus 500 granted directly; no reward is delivered in between.
    EXPECT_EQ(ProgressKeys::Coins(), 2000);
    Quit();
    LaunchToMenu();
    EXPECT_EQ(TextOf("Canvas/MainPage/Coins/Amount"), "2000");
}

}  // namespace
}  // namespace flow_test
