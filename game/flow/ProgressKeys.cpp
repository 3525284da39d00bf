/*
 * Reads and writes typed progress values in the preference store through a few private helpers.
 * Reads go through StoredInt or StoredString, which use a sentinel default to tell a missing or
 * wrong-kind value from a real one; StoredIntIn adds a range. Writes go through WriteInt or
 * WriteString, which first call Wrote to count the write and let the key warn again. The counter
 * and the set of reported keys are shared by the whole process. Reading a damaged value never
 * changes the store; only a later write replaces it.
 */
#include "game/flow/ProgressKeys.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>

#include "game/flow/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace game {
namespace {

// The one place where the store's key names are written.
constexpr std::string_view kLevel = "level";
constexpr std::string_view kUnlockLevelPrefix = "unlocklevel";
constexpr std::string_view kCoins = "Coins";
constexpr std::string_view kCharacter = "chacater";
constexpr std::string_view kFirstLaunch = "time";
constexpr std::string_view kLanguage = "lang";
constexpr std::string_view kGdpr = "Gdpr";
constexpr std::string_view kRateUs = "varible";
constexpr std::string_view kNewHouse = "newhouse";
constexpr std::string_view kTimedRewardsTime = "TimedRewardsTime";
constexpr std::string_view kLoadGame = "LoadGame";
constexpr std::string_view kGameConfig = "GameConfig";
constexpr std::string_view kUsePlayerPrefs = "UsePlayerPrefs";

constexpr int kRatedMark = 2;
long long gWrites = 0;

// Keys already reported as damaged: one warning each, until rewritten.
std::set<std::string, std::less<>>& Warned() {
    // The transparent comparator lets Wrote look up a string_view without building a string.
    static std::set<std::string, std::less<>> warned;
    return warned;
}

void WarnOnce(std::string_view key, const std::string& text) {
    // The second member is false when the key was already in the set, so a value read every frame
    // is reported once.
    if (!Warned().emplace(key).second) return;
    eng::Log::Warning("Saved progress \"" + std::string(key) + "\" " + text);
}

void Wrote(std::string_view key) {
    ++gWrites;
    if (auto it = Warned().find(key); it != Warned().end()) Warned().erase(it);
}

void WriteInt(std::string_view key, int value) {
    Wrote(key);
    eng::Prefs::SetInt(key, value);
}

void WriteString(std::string_view key, std::string_view value) {
    Wrote(key);
    eng::Prefs::SetString(key, value);
}

// An integer key; a value of the other kind reads as `fallback`. One query
// in the usual case: the extra ones only run when the sentinel comes back.
int StoredInt(std::string_view key, int fallback) {
    int value = eng::Prefs::GetInt(key, INT_MIN);
    if (value != INT_MIN) return value;
    if (!eng::Prefs::HasKey(key)) return fallback;
    // Asking again with another default settles it: a stored INT_MIN comes back unchanged, while a
    // text under an integer key gives 0 and goes on to the warning.
    if (eng::Prefs::GetInt(key, 0) == INT_MIN) return INT_MIN;  // truly stored
    WarnOnce(key, "is not a whole number; using " + std::to_string(fallback));
    return fallback;
}

std::string StoredString(std::string_view key) {
    // The literal is split because a hex escape takes every hex digit after it: written in one
    // piece, the "ab" of "absent" would become part of the first character.
    constexpr std::string_view sentinel = "\x01" "absent" "\x01";
    std::string value = eng::Prefs::GetString(key, sentinel);
    if (value != sentinel) return value;
    if (eng::Prefs::HasKey(key)) WarnOnce(key, "is not a text; using an empty one");
    return {};
}

// An integer key with a range; a value outside it is brought to `inRange`.
int StoredIntIn(std::string_view key, int lo, int hi, int inRange) {
    // An absent key reads as 0, which lies inside each range used in this code (0..4, 0..3 and
    // 0..INT_MAX), so absence gives no warning.
    int value = StoredInt(key, 0);
    if (value >= lo && value <= hi) return value;
    WarnOnce(key, "holds " + std::to_string(value) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                      "; using " + std::to_string(inRange));
    return inRange;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes its length from the first range alone
    // and would read past a shorter second one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

int ProgressKeys::Level() {
    int value = StoredInt(kLevel, 0);
    // The value is read again through StoredIntIn so that the warning is logged. Each side goes to
    // its nearest end: -3 reads as 0 and 9 reads as 4.
    if (value < 0) return StoredIntIn(kLevel, 0, kLastLevel, 0);
    if (value > kLastLevel) return StoredIntIn(kLevel, 0, kLastLevel, kLastLevel);
    return value;
}

bool ProgressKeys::RaiseLevel(int valueAtSceneStart, int levelValue) {
    // Compares with the value the caller took at scene start, not with the store. Starting at 2, a
    // level value of 3 is written; starting at 3, nothing is.
    if (valueAtSceneStart >= levelValue) return false;
    SetLevel(levelValue);
    return true;
}

// Replaces the stored level even with a lower one; the comparison is made in RaiseLevel. A value
// of 9 is stored as 4.
void ProgressKeys::SetLevel(int value) { WriteInt(kLevel, std::clamp(value, 0, kLastLevel)); }

std::string ProgressKeys::UnlockLevelKey(int levelNumber) {
    return std::string(kUnlockLevelPrefix) + std::to_string(levelNumber);
}

bool ProgressKeys::IsLevelUnlocked(int levelNumber) { return StoredInt(UnlockLevelKey(levelNumber), 0) == 1; }

void ProgressKeys::UnlockLevel(int levelNumber) { WriteInt(UnlockLevelKey(levelNumber), 1); }

int ProgressKeys::Coins() { return StoredIntIn(kCoins, 0, INT_MAX, 0); }

int ProgressKeys::AddCoins(int grant) {
    // Added in 64 bits, since INT_MAX plus a grant of 5 would overflow an int; the sum is then cut
    // back to INT_MAX. A grant of zero or less still writes, so a damaged balance of -5 is
    // replaced by 0.
    long long sum = static_cast<long long>(Coins()) + std::max(0, grant);
    int balance = static_cast<int>(std::min<long long>(sum, INT_MAX));
    WriteInt(kCoins, balance);
    return balance;
}

bool ProgressKeys::HasCharacter() { return eng::Prefs::HasKey(kCharacter); }
int ProgressKeys::Character() { return StoredIntIn(kCharacter, 0, kCharacterCount - 1, 0); }
void ProgressKeys::SetCharacter(int character) { WriteInt(kCharacter, character); }

std::string ProgressKeys::FirstLaunchText() { return StoredString(kFirstLaunch); }

std::optional<uint64_t> ProgressKeys::FirstLaunchTicks() {
    std::string text = FirstLaunchText();
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text fails the parse as well, so it returns here before an absent key could be
    // reported as damaged.
    if (text.empty()) return std::nullopt;
    // The end check refuses trailing characters: "123x" parses as 123 but stops before the "x". A
    // sign or a leading blank fails at once.
    if (ec != std::errc() || end != text.data() + text.size()) {
        WarnOnce(kFirstLaunch, "is not a decimal tick count");
        return std::nullopt;
    }
    return value;
}

void ProgressKeys::SetFirstLaunchTicks(uint64_t ticks) { WriteString(kFirstLaunch, std::to_string(ticks)); }

uint64_t ProgressKeys::LocalTicksNow() { return DeviceClock::LocalTicks(); }

bool ProgressKeys::HasLanguage() { return eng::Prefs::HasKey(kLanguage); }
std::string ProgressKeys::Language() { return StoredString(kLanguage); }
void ProgressKeys::SetLanguage(std::string_view language) { WriteString(kLanguage, language); }

int ProgressKeys::Gdpr() { return StoredInt(kGdpr, 0); }
void ProgressKeys::SetGdpr(int value) { WriteInt(kGdpr, value); }

int ProgressKeys::RateUsMark() { return StoredInt(kRateUs, 0); }
void ProgressKeys::MarkRated() { WriteInt(kRateUs, kRatedMark); }

bool ProgressKeys::HasNewHouse() { return eng::Prefs::HasKey(kNewHouse); }
int ProgressKeys::NewHouse() { return StoredInt(kNewHouse, 0); }
void ProgressKeys::SetNewHouse(int value) { WriteInt(kNewHouse, value); }

std::string ProgressKeys::TimedRewardsTime() { return StoredString(kTimedRewardsTime); }
void ProgressKeys::SetTimedRewardsTime(std::string_view text) { WriteString(kTimedRewardsTime, text); }
void ProgressKeys::DeleteTimedRewardsTime() {
    // A deletion counts as a write too, and lets the key be reported again if a damaged value
    // turns up later.
    Wrote(kTimedRewardsTime);
    eng::Prefs::DeleteKey(kTimedRewardsTime);
}

int ProgressKeys::LoadGame() { return StoredInt(kLoadGame, 0); }
void ProgressKeys::SetLoadGame(bool continueSaved) { WriteInt(kLoadGame, continueSaved ? 1 : 0); }

bool ProgressKeys::HasGameConfig() { return eng::Prefs::HasKey(kGameConfig); }
std::string ProgressKeys::GameConfig() { return StoredString(kGameConfig); }
bool ProgressKeys::HasUsePlayerPrefs() { return eng::Prefs::HasKey(kUsePlayerPrefs); }
std::string ProgressKeys::UsePlayerPrefsText() { return StoredString(kUsePlayerPrefs); }

bool ProgressKeys::UsePlayerPrefs() {
    std::string text = UsePlayerPrefsText();
    std::string_view view = text;
    constexpr std::string_view space = " \t\r\n";
    // For text of blanks only, the search gives npos; the minimum turns that into the full size,
    // so the view becomes empty. On the next line npos + 1 wraps to 0, which keeps it empty, and
    // the result is false.
    view.remove_prefix(std::min(view.find_first_not_of(space), view.size()));
    view = view.substr(0, view.find_last_not_of(space) + 1);
    return EqualsIgnoreCase(view, "True");
}

void ProgressKeys::SetGameConfig(std::string_view configName, bool usePlayerPrefs) {
    // Two separate writes, so WriteCount grows by 2.
    WriteString(kGameConfig, configName);
    WriteString(kUsePlayerPrefs, usePlayerPrefs ? "True" : "False");
}

void ProgressKeys::ClearAll() {
    // Counts as one write however many keys go; the counter itself is not reset.
    ++gWrites;
    Warned().clear();
    eng::Prefs::DeleteAll();
}

long long ProgressKeys::WriteCount() { return gWrites; }

void ProgressKeys::ForgetWarnings() { Warned().clear(); }

}  // namespace game
