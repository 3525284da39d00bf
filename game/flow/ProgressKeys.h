#pragma once
// Everything the game remembers between launches, by name. This is the only
// code that spells a preference key: every other component reads and writes
// progress through these accessors, so a key can never be misspelt in one
// place and silently read as "absent" in another.
//
// Stored values the game itself never writes (a key of the wrong kind, a
// number out of its range) read as the key's default or are brought into
// range, with one console warning per key and process; nothing is deleted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ProgressKeys {
public:
    static constexpr int kLastLevel = 4;
    static constexpr int kCharacterCount = 4;

    // "level": the highest level value reached, 0..4; 0 when absent. Only grows.
    static int Level();
    // Raises "level" to `levelValue` when `valueAtSceneStart` is lower.
    // Returns whether it wrote.
    static bool RaiseLevel(int valueAtSceneStart, int levelValue);
    static void SetLevel(int value);

    // "unlocklevel<n>": 1 once level n is unlocked; 0 or absent is locked.
    static std::string UnlockLevelKey(int levelNumber);
    static bool IsLevelUnlocked(int levelNumber);
    static void UnlockLevel(int levelNumber);

    // "Coins": the coin balance, never negative.
    static int Coins();
    // Adds a grant (negative grants are ignored) and returns the new balance,
    // held at the largest value the store can keep.
    static int AddCoins(int grant);

    // "chacater": the chosen character, 0..3. Absent before the first launch.
    // A stored value outside 0..3 reads as 0 (`Pogrin`, always available).
    static bool HasCharacter();
    static int Character();
    static void SetCharacter(int character);

    // "time": the first launch as decimal text of 100-nanosecond ticks since
    // 0001-01-01 on the local clock. Empty when absent; nothing when it is
    // not a decimal number.
    static std::string FirstLaunchText();
    static std::optional<uint64_t> FirstLaunchTicks();
    static void SetFirstLaunchTicks(uint64_t ticks);
    // Now on the device's local clock (DeviceClock), in the same ticks.
    static uint64_t LocalTicksNow();

    // "lang": "zh" or "en".
    static bool HasLanguage();
    static std::string Language();
    static void SetLanguage(std::string_view language);

    // "Gdpr": 1 when personalised advertisements were accepted, else 0.
    static int Gdpr();
    static void SetGdpr(int value);

    // "varible": 2 once the player has used the rate-us action.
    static int RateUsMark();
    static void MarkRated();

    // "newhouse": 1 once the timed unlock has completed.
    static bool HasNewHouse();
    static int NewHouse();
    static void SetNewHouse(int value);

    // "TimedRewardsTime": when the running countdown started (round-trip
    // date-and-time text); empty when absent.
    static std::string TimedRewardsTime();
    static void SetTimedRewardsTime(std::string_view text);
    static void DeleteTimedRewardsTime();

    // "LoadGame": 1 when the level was started to continue a saved game.
    static int LoadGame();
    static void SetLoadGame(bool continueSaved);

    // "GameConfig" and "UsePlayerPrefs", always written as a pair.
    static bool HasGameConfig();
    static std::string GameConfig();
    static bool HasUsePlayerPrefs();
    // "True" (any case, surrounding blanks allowed) reads as true; anything
    // else, or absence, as false.
    static bool UsePlayerPrefs();
    // The stored text as it is, for readers with a parser of their own.
    static std::string UsePlayerPrefsText();
    static void SetGameConfig(std::string_view configName, bool usePlayerPrefs);

    // Deletes every key: the next menu start behaves as a first launch.
    static void ClearAll();

    // Writes made through these accessors since the process started (every
    // write is a durable commit of the store, so they are worth counting).
    static long long WriteCount();
    // Forgets which damaged keys were reported (a store opened afresh).
    static void ForgetWarnings();
};

}  // namespace game
