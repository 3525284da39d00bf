// The saved-progress keys: a fresh install's defaults, what only grows, and
// the pairs and parses the readers rely on.
#include <climits>

#include "game/flow/ProgressKeys.h"
#include "tests/host_game/GameTestEnvironment.h"

using game::ProgressKeys;
using eng::Prefs;

namespace {

class ProgressKeysTest : public testing_support::GameTest {};

// Called on a new store and again after ClearAll, so both must read alike. Character() gives 0
// when nothing is saved, which is why HasCharacter() is checked beside it.
void ExpectFreshInstall() {
    EXPECT_EQ(ProgressKeys::Level(), 0);
    EXPECT_EQ(ProgressKeys::Coins(), 0);
    EXPECT_FALSE(ProgressKeys::HasCharacter());
    EXPECT_EQ(ProgressKeys::Character(), 0);
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(ProgressKeys::IsLevelUnlocked(n)) << n;
    EXPECT_FALSE(ProgressKeys::HasLanguage());
    EXPECT_EQ(ProgressKeys::Gdpr(), 0);
    EXPECT_EQ(ProgressKeys::RateUsMark(), 0);
    EXPECT_FALSE(ProgressKeys::HasNewHouse());
    EXPECT_EQ(ProgressKeys::TimedRewardsTime(), "");
    EXPECT_EQ(ProgressKeys::LoadGame(), 0);
    EXPECT_FALSE(ProgressKeys::HasGameConfig());
    EXPECT_FALSE(ProgressKeys::UsePlayerPrefs());
    EXPECT_EQ(ProgressKeys::FirstLaunchTicks(), std::nullopt);
}

TEST_F(ProgressKeysTest, AFreshInstallAndAClearedStoreReadAsNothingSaved) {
    ExpectFreshInstall();
    // The values written here differ from the defaults, so a key that ClearAll left behind would
    // show in the second check.
    ProgressKeys::SetCharacter(2);
    ProgressKeys::SetFirstLaunchTicks(638000000000000000ULL);
    ProgressKeys::UnlockLevel(3);
    ProgressKeys::AddCoins(500);
    ProgressKeys::SetLanguage("en");
    ProgressKeys::SetGameConfig("Alt", true);
    ProgressKeys::ClearAll();
    ExpectFreshInstall();
}

TEST_F(ProgressKeysTest, KeysHaveTheNamesAndTypesTheStoreKeepsAcrossVersions) {
    ProgressKeys::UnlockLevel(4);
    ProgressKeys::SetCharacter(1);
    ProgressKeys::SetFirstLaunchTicks(42);
    ProgressKeys::MarkRated();
    ProgressKeys::SetLoadGame(true);
    // These literals pin the stored names, odd spellings such as "chacater" and "varible"
    // included. Renaming a key would make existing saves read as if nothing had been stored.
    EXPECT_EQ(ProgressKeys::UnlockLevelKey(4), "unlocklevel4");
    EXPECT_EQ(ProgressKeys::UnlockLevelKey(12), "unlocklevel12");
    EXPECT_EQ(Prefs::GetInt("unlocklevel4"), 1);
    EXPECT_EQ(Prefs::GetInt("chacater"), 1);
    // The ticks are kept as decimal text, since a 64-bit count does not fit the int that the other
    // keys use.
    EXPECT_EQ(Prefs::GetString("time"), "42");
    // MarkRated stores 2, not 1, while an unset mark reads as 0.
    EXPECT_EQ(Prefs::GetInt("varible"), 2);
    EXPECT_EQ(Prefs::GetInt("LoadGame"), 1);
    // Keys are case-sensitive.
    EXPECT_FALSE(Prefs::HasKey("Chacater"));
}

TEST_F(ProgressKeysTest, LevelOnlyGrowsFromTheValueReadAtSceneStart) {
    // Level() is 0 here, so raising to 2 writes and returns true. Below, an equal target (2 to 2)
    // and a lower one (3 to 1) both return false and leave the stored 2 alone.
    EXPECT_TRUE(ProgressKeys::RaiseLevel(ProgressKeys::Level(), 2));
    EXPECT_EQ(ProgressKeys::Level(), 2);
    EXPECT_FALSE(ProgressKeys::RaiseLevel(2, 2));
    EXPECT_FALSE(ProgressKeys::RaiseLevel(3, 1));
    EXPECT_EQ(ProgressKeys::Level(), 2);
}

TEST_F(ProgressKeysTest, CoinGiftsAddUpAndTheBalanceNeverGoesNegativeOrWrapsAround) {
    ProgressKeys::AddCoins(500);
    EXPECT_EQ(ProgressKeys::AddCoins(1000), 1500);
    EXPECT_EQ(ProgressKeys::Coins(), 1500);
    // A negative gift is ignored, not subtracted: the call returns the unchanged 1500.
    EXPECT_EQ(ProgressKeys::AddCoins(-700), 1500);
    // Ten below the maximum, so a gift of 1000 would overflow an int; the sum has to stop at
    // INT_MAX.
    Prefs::SetInt("Coins", INT_MAX - 10);
    EXPECT_EQ(ProgressKeys::AddCoins(1000), INT_MAX);
    Prefs::SetInt("Coins", -5);  // not something the game writes
    EXPECT_EQ(ProgressKeys::Coins(), 0);
}

TEST_F(ProgressKeysTest, TheConfigurationChoiceIsWrittenAsAPairAndReadAsABoolean) {
    ProgressKeys::SetGameConfig("Touch", true);
    EXPECT_EQ(ProgressKeys::GameConfig(), "Touch");
    // The flag is stored as the text "True" or "False", not as an int, so code that reads the key
    // directly must expect a string.
    EXPECT_EQ(Prefs::GetString("UsePlayerPrefs"), "True");
    EXPECT_TRUE(ProgressKeys::UsePlayerPrefs());
    ProgressKeys::SetGameConfig("Touch", false);
    EXPECT_EQ(Prefs::GetString("UsePlayerPrefs"), "False");
    EXPECT_FALSE(ProgressKeys::UsePlayerPrefs());
    // Letter case and surrounding white space do not matter when the flag is read.
    for (const char* text : {"true", "TRUE", " True\n"}) {
        Prefs::SetString("UsePlayerPrefs", text);
        EXPECT_TRUE(ProgressKeys::UsePlayerPrefs()) << text;
    }
    // Text that is not the word itself reads as false, numbers and the empty string included.
    for (const char* text : {"1", "yes", "Truee", ""}) {
        Prefs::SetString("UsePlayerPrefs", text);
        EXPECT_FALSE(ProgressKeys::UsePlayerPrefs()) << text;
    }
}

TEST_F(ProgressKeysTest, TheFirstLaunchTimeParsesOnlyAsAnUnsigned64BitDecimal) {
    struct Case {
        const char* stored;
        std::optional<uint64_t> ticks;
    };
    // The first two parse, the second being 2^64 - 1, the largest value that fits. One more gives
    // nullopt instead of wrapping to 0. Unlike the boolean above, a leading space is refused.
    for (const Case& c : {Case{"638400000000000000", 638400000000000000ULL}, Case{"18446744073709551615", UINT64_MAX},
                          Case{"18446744073709551616", std::nullopt}, Case{"-5", std::nullopt},
                          Case{"12x", std::nullopt}, Case{" 12", std::nullopt}, Case{"", std::nullopt}}) {
        Prefs::SetString("time", c.stored);
        EXPECT_EQ(ProgressKeys::FirstLaunchTicks(), c.ticks) << c.stored;
    }
    // Local ticks of now lie after 2020-01-01 (637134336000000000) and within a century.
    uint64_t now = ProgressKeys::LocalTicksNow();
    EXPECT_GT(now, 637134336000000000ULL);
    // A tick is 100 ns, hence 10,000,000 per second. The ULL on the leading 100 makes the whole
    // product 64-bit; as plain ints, 100 years in seconds (3,153,600,000) would already overflow.
    EXPECT_LT(now, 637134336000000000ULL + 100ULL * 365 * 24 * 3600 * 10000000ULL);
}

}  // namespace
