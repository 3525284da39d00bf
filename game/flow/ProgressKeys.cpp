#include "game/flow/ProgressKeys.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <ctime>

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
// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpochTicks = 621355968000000000ULL;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

int ProgressKeys::Level() { return eng::Prefs::GetInt(kLevel); }

bool ProgressKeys::RaiseLevel(int valueAtSceneStart, int levelValue) {
    if (valueAtSceneStart >= levelValue) return false;
    SetLevel(levelValue);
    return true;
}

void ProgressKeys::SetLevel(int value) { eng::Prefs::SetInt(kLevel, value); }

std::string ProgressKeys::UnlockLevelKey(int levelNumber) {
    return std::string(kUnlockLevelPrefix) + std::to_string(levelNumber);
}

bool ProgressKeys::IsLevelUnlocked(int levelNumber) { return eng::Prefs::GetInt(UnlockLevelKey(levelNumber)) == 1; }

void ProgressKeys::UnlockLevel(int levelNumber) { eng::Prefs::SetInt(UnlockLevelKey(levelNumber), 1); }

int ProgressKeys::Coins() { return std::max(0, eng::Prefs::GetInt(kCoins)); }

int ProgressKeys::AddCoins(int grant) {
    long long sum = static_cast<long long>(Coins()) + std::max(0, grant);
    int balance = static_cast<int>(std::min<long long>(sum, INT_MAX));
    eng::Prefs::SetInt(kCoins, balance);
    return balance;
}

bool ProgressKeys::HasCharacter() { return eng::Prefs::HasKey(kCharacter); }
int ProgressKeys::Character() { return eng::Prefs::GetInt(kCharacter); }
void ProgressKeys::SetCharacter(int character) { eng::Prefs::SetInt(kCharacter, character); }

std::string ProgressKeys::FirstLaunchText() { return eng::Prefs::GetString(kFirstLaunch); }

std::optional<uint64_t> ProgressKeys::FirstLaunchTicks() {
    std::string text = FirstLaunchText();
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void ProgressKeys::SetFirstLaunchTicks(uint64_t ticks) { eng::Prefs::SetString(kFirstLaunch, std::to_string(ticks)); }

uint64_t ProgressKeys::LocalTicksNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    long offset = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
    auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return kUnixEpochTicks + static_cast<uint64_t>(sinceEpoch + static_cast<long long>(offset) * 10000000LL);
}

bool ProgressKeys::HasLanguage() { return eng::Prefs::HasKey(kLanguage); }
std::string ProgressKeys::Language() { return eng::Prefs::GetString(kLanguage); }
void ProgressKeys::SetLanguage(std::string_view language) { eng::Prefs::SetString(kLanguage, language); }

int ProgressKeys::Gdpr() { return eng::Prefs::GetInt(kGdpr); }
void ProgressKeys::SetGdpr(int value) { eng::Prefs::SetInt(kGdpr, value); }

int ProgressKeys::RateUsMark() { return eng::Prefs::GetInt(kRateUs); }
void ProgressKeys::MarkRated() { eng::Prefs::SetInt(kRateUs, kRatedMark); }

bool ProgressKeys::HasNewHouse() { return eng::Prefs::HasKey(kNewHouse); }
int ProgressKeys::NewHouse() { return eng::Prefs::GetInt(kNewHouse); }
void ProgressKeys::SetNewHouse(int value) { eng::Prefs::SetInt(kNewHouse, value); }

std::string ProgressKeys::TimedRewardsTime() { return eng::Prefs::GetString(kTimedRewardsTime); }
void ProgressKeys::SetTimedRewardsTime(std::string_view text) { eng::Prefs::SetString(kTimedRewardsTime, text); }
void ProgressKeys::DeleteTimedRewardsTime() { eng::Prefs::DeleteKey(kTimedRewardsTime); }

int ProgressKeys::LoadGame() { return eng::Prefs::GetInt(kLoadGame); }
void ProgressKeys::SetLoadGame(bool continueSaved) { eng::Prefs::SetInt(kLoadGame, continueSaved ? 1 : 0); }

bool ProgressKeys::HasGameConfig() { return eng::Prefs::HasKey(kGameConfig); }
std::string ProgressKeys::GameConfig() { return eng::Prefs::GetString(kGameConfig); }
bool ProgressKeys::HasUsePlayerPrefs() { return eng::Prefs::HasKey(kUsePlayerPrefs); }
std::string ProgressKeys::UsePlayerPrefsText() { return eng::Prefs::GetString(kUsePlayerPrefs); }

bool ProgressKeys::UsePlayerPrefs() {
    std::string text = UsePlayerPrefsText();
    std::string_view view = text;
    constexpr std::string_view space = " \t\r\n";
    view.remove_prefix(std::min(view.find_first_not_of(space), view.size()));
    view = view.substr(0, view.find_last_not_of(space) + 1);
    return EqualsIgnoreCase(view, "True");
}

void ProgressKeys::SetGameConfig(std::string_view configName, bool usePlayerPrefs) {
    eng::Prefs::SetString(kGameConfig, configName);
    eng::Prefs::SetString(kUsePlayerPrefs, usePlayerPrefs ? "True" : "False");
}

void ProgressKeys::ClearAll() { eng::Prefs::DeleteAll(); }

}  // namespace game
