/*
 * Runs the character menu off one saved moment, the first launch: Start reads or creates it, and
 * Update turns the time since then into three countdowns and unlocks. Start restores the saved
 * character through SelectCharacter, the same operation that is registered for controls, so the
 * markers and the preference are set in one place. The waits are measured from `lasttime`, which
 * Start must set before Update runs.
 */
#include "game/flow/Manager.h"

#include <cmath>

#include "game/flow/ProgressKeys.h"
#include "game/flow/Shown.h"
#include "platform/core/Analytics.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr uint64_t kTicksPerSecond = 10000000ULL;
constexpr const char* kCharacterNames[ProgressKeys::kCharacterCount] = {"Pogrin", "Quillo", "Vantor", "Morrik"};

// Pads the absolute value and puts the sign in front: 5 reads "05", -5 reads "-05" and 123 stays
// "123".
std::string TwoDigits(double value) {
    long long rounded = std::llround(value);
    std::string digits = std::to_string(rounded < 0 ? -rounded : rounded);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return (rounded < 0 ? "-" : "") + digits;
}

}  // namespace

void Manager::Start() {
    Log::Info(Scenes().GetActiveScene().name);
    // The character preference doubles as the mark of a first launch: when it is missing, the
    // start of the waits is written anew, even if an older one is still stored.
    if (!ProgressKeys::HasCharacter()) {
        ProgressKeys::SetCharacter(0);
        timesaved = ProgressKeys::LocalTicksNow();
        ProgressKeys::SetFirstLaunchTicks(timesaved);
    }
    auto first = ProgressKeys::FirstLaunchTicks();
    if (!first) {
        // The game never writes such a "time": count the waits from now on
        // rather than unlock everything or never unlock at all.
        timesaved = ProgressKeys::LocalTicksNow();
        ProgressKeys::SetFirstLaunchTicks(timesaved);
        first = timesaved;
    }
    lasttime = *first;
    characterselected = ProgressKeys::Character();
    level = ProgressKeys::Level();
    SelectCharacter(characterselected);
}

float Manager::ElapsedSeconds() const {
    uint64_t now = ProgressKeys::LocalTicksNow();
    if (now < lasttime) return 0.0f;
    // The integer division drops the fraction before the conversion to float: 19,999,999 ticks
    // count as 1 second.
    return static_cast<float>((now - lasttime) / kTicksPerSecond);
}

std::string Manager::CountdownText(float remaining) {
    double s = std::trunc(static_cast<double>(remaining));
    // 3725 seconds give "01:02:05": 3725 / 3600 truncates to 1, 3725 / 60 truncates to 62, which
    // leaves 2 after the wrap at 60, and 3725 leaves 5.
    double hours = std::fmod(std::trunc(s / 3600.0), 60.0);
    double minutes = std::fmod(std::trunc(s / 60.0), 60.0);
    double seconds = std::fmod(static_cast<double>(remaining), 60.0);
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// Called every frame, also after the unlock, when repeating it changes nothing the player sees. It
// enables the button but never disables it, so a locked button has to start out not interactable
// in the scene.
void Manager::ShowCountdown(Button* button, Text* text, float unlockTime, float elapsed) {
    if (text) text->text = CountdownText(unlockTime - elapsed);
    // Reaching the limit is enough: a wait of 3600 ends at 3600 elapsed seconds. The text written
    // just above is then hidden in the same call.
    if (unlockTime > elapsed) return;
    if (button) button->interactable = true;
    if (text) text->object().SetActive(false);
}

void Manager::Update() {
    float elapsed = ElapsedSeconds();
    if (showDebug) Log::Info(std::to_string(static_cast<long long>(elapsed)));
    ShowCountdown(quillo, timequillo, quillotime, elapsed);
    ShowCountdown(vantor, timevantor, vantortime, elapsed);
    ShowCountdown(morrik, timemorrik, morriktime, elapsed);
    // Read again each frame, so a level saved while the menu is open enables the button without a
    // restart of the scene.
    level = ProgressKeys::Level();
    if (level1) level1->interactable = level >= 1;
}

void Manager::SelectCharacter(int character) {
    ProgressKeys::SetCharacter(character);
    characterselected = ProgressKeys::Character();
    // From here on the number indexes kCharacterNames, so one out of range must stop here; the
    // four markers then stay as they were.
    if (character < 0 || character >= ProgressKeys::kCharacterCount) return;
    // Start comes through here too, so opening the menu reports the restored character as well as
    // a new choice.
    Analytics::Event(kCharacterNames[character]);
    SetShown(pogrinselected, character == 0);
    SetShown(quilloselected, character == 1);
    SetShown(vantorselected, character == 2);
    SetShown(morrikselected, character == 3);
}

void Manager::Quit() { Application::Quit(); }

// The saved first launch goes too, but `lasttime` keeps its value, so the running countdowns go on
// until the next Start finds no character and begins the waits again.
void Manager::deletpref() { ProgressKeys::ClearAll(); }

// The store pages behind these were never given an address, and an empty
// one opens nothing; not asking at all spares the console a refusal.
void Manager::GetReview() {}
void Manager::MoreApp() {}

REGISTER_COMPONENT(Manager, t) {
    t.Field("pogrinselected", &Manager::pogrinselected);
    t.Field("quillo", &Manager::quillo);
    t.Field("timequillo", &Manager::timequillo);
    t.Field("quillotime", &Manager::quillotime);
    t.Field("quilloselected", &Manager::quilloselected);
    t.Field("vantor", &Manager::vantor);
    t.Field("timevantor", &Manager::timevantor);
    t.Field("vantortime", &Manager::vantortime);
    t.Field("vantorselected", &Manager::vantorselected);
    t.Field("morrik", &Manager::morrik);
    t.Field("timemorrik", &Manager::timemorrik);
    t.Field("morriktime", &Manager::morriktime);
    t.Field("morrikselected", &Manager::morrikselected);
    t.Field("level1", &Manager::level1);
    t.Field("showDebug", &Manager::showDebug);
    t.Operation("SelectCharacter", &Manager::SelectCharacter);
    t.Operation("Quit", &Manager::Quit);
    t.Operation("deletpref", &Manager::deletpref);
    t.Operation("GetReview", &Manager::GetReview);
    t.Operation("MoreApp", &Manager::MoreApp);
}

}  // namespace game
