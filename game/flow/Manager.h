#pragma once
// The main menu: which of the four monsters haunts the levels. `Pogrin` is
// always there; `Quillo`, `Vantor` and `Morrik` unlock a fixed time after the
// first launch, counted on the device clock across restarts, and show their
// countdown until then. Also the menu's level-1 button, quit and clearing
// every saved key.
#include <cstdint>
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class Manager : public Component {
public:
    int characterselected = 0;
    uint64_t lasttime = 0;   // first launch, 100-ns ticks
    uint64_t timesaved = 0;  // what the first launch wrote
    Ref<SceneObject> pogrinselected;
    Ref<Button> quillo;
    Ref<Text> timequillo;
    float quillotime = 3600;
    Ref<SceneObject> quilloselected;
    Ref<Button> vantor;
    Ref<Text> timevantor;
    float vantortime = 10800;
    Ref<SceneObject> vantorselected;
    Ref<Button> morrik;
    Ref<Text> timemorrik;
    float morriktime = 21600;
    Ref<SceneObject> morrikselected;
    Ref<Button> level1;
    int level = 0;
    // Writes the elapsed seconds to the console every frame.
    bool showDebug = false;

    void Start() override;
    void Update() override;

    void SelectCharacter(int character);
    void Quit();
    void deletpref();
    void GetReview();
    void MoreApp();

    // Whole seconds since the first launch. A device clock set earlier than
    // the first launch counts as no time at all, not as a wrapped difference.
    float ElapsedSeconds() const;
    // "hh:mm:ss" of a countdown, each field at least two digits; the hours
    // wrap at 60.
    static std::string CountdownText(float remaining);

private:
    void ShowCountdown(Button* button, Text* text, float unlockTime, float elapsed);
};

}  // namespace game
