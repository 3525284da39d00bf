#pragma once
// The device side of the touch-controls layer on SDL2: keyboard, mouse,
// wheel, fingers and game controllers become Input injections, and the
// cursor state the game asks for is applied to the window. SDL stays inside
// SdlInput.cpp; callers hand over their SDL_Event as is.
//
// Controller mapping: left stick = movement stick, right stick = look,
// buttons A B X Y LB RB Back Start LS RS = JoystickButton0..9, d-pad up,
// down, left, right = JoystickButton10..13, Guide = JoystickButton14, right
// trigger = Mouse0 (fire), left trigger = Mouse1 (aim).
#include <cstdint>
#include <unordered_map>

#include "platform/input/KeyCode.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace eng {

class SdlInput {
public:
    explicit SdlInput(SDL_Window* window = nullptr);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void SetWindow(SDL_Window* window);

    // True when the event was input and is used up; window, application and
    // quit events return false. Focus loss and the application going to the
    // background let go of every key and tell AppLifecycle; focus and the
    // application coming back tell it too.
    bool HandleEvent(const SDL_Event& event);

    // Relative mouse mode while locked, window grab while confined, cursor
    // visibility; once per frame after the game has run. With the on-screen
    // controls showing on a desktop the cursor stays free and visible so the
    // mouse can work them.
    void ApplyCursor();

    // The on-screen controls on a desktop (--touch): turns them on and makes the left mouse button act as a finger, so they can be worked
    // with a mouse. On Android the controls are on from the start.
    void SetMouseAsTouch(bool on);

    // The key for an SDL scancode / keycode pair; None when there is none.
    static KeyCode KeyFromSdl(int scancode, int keycode);

    static constexpr int kMouseFinger = -1;

private:
    void LetGoOfEverything();
    static std::int64_t FingerKey(std::int64_t touch, std::int64_t finger);
    int NewFingerId(std::int64_t key);
    void ApplyTrigger(int index, float value);  // 0 left, 1 right

    SDL_Window* window_ = nullptr;
    bool mouseAsTouch_ = false;
    bool mouseFingerDown_ = false;
    std::unordered_map<std::int64_t, int> fingers_;
    std::unordered_map<std::int32_t, _SDL_GameController*> controllers_;
    bool triggerHeld_[2] = {false, false};
    float leftStick_[2] = {0, 0};
    float rightStick_[2] = {0, 0};
    // What the window shows now; -1 until first applied.
    int appliedRelative_ = -1;
    int appliedGrab_ = -1;
    int appliedVisible_ = -1;
};

}  // namespace eng
