#pragma once
// The touch-controls layer: every key, axis, button, pointer and touch the
// game reads, over one process-wide state.
//
// Devices (SDL, the on-screen controls, input scripts, tests) only queue
// events through the injection calls below. BeginFrame turns the queue into
// this frame's state, so everything read during a frame is stable, and
// "went down" / "went up" hold for exactly the one frame in which the change
// was applied. A key pressed and released between two frames reads as down
// and up in the same frame and not held.
//
// Screen coordinates are pixels with the origin at the top left, y down.
// Axis "Mouse Y" and the stick's vertical value are positive upwards.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/KeyCodeField.h"
#include "platform/input/SafeArea.h"

namespace eng {

class TouchControls;

enum class CursorLockMode { None, Locked, Confined };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// Who holds a key or sets a stick. A key stays held while any source holds
// it, so letting go of the on-screen "E" does not release a keyboard "E" that
// is still down. TouchControls belongs to the on-screen controls, which
// rewrite it every frame; injections use the others.
enum class InputSource : std::uint8_t { Keyboard, Mouse, Controller, TouchControls, Script, Count };

class Input {
public:
    // --- Keys -----------------------------------------------------------
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By key name ("E", "tab", "Left Control", "Mouse 0"); an unknown name
    // reads as not pressed and writes one console error per name.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // --- The pointer's buttons, as the interface sees them ------------------
    // The mouse buttons 0..6 as the pointer holds them (the mouse, input
    // scripts; not the on-screen controls or a controller), whether or not
    // the interface has taken the press.
    static bool GetPointerButton(int button);
    static bool GetPointerButtonDown(int button);
    static bool GetPointerButtonUp(int button);
    // The interface (a canvas element, a host panel) has taken the press of
    // this button under way: for as long as it lasts, down, held and up
    // included, every query above (keys, mouse buttons, "Fire1", anyKey)
    // reads the pointer's part of it as not pressed. What the on-screen
    // controls or a controller hold of the same key still reads. Called in
    // the frame the press begins; ignored when the pointer holds nothing.
    static void TakePointerPress(int button);
    static bool pointerPressTaken(int button);

    // --- Named axes and buttons -------------------------------------------
    // "Horizontal", "Vertical" (keys W/A/S/D and arrows, smoothed by
    // GetAxis; the on-screen or controller stick, not smoothed), "Mouse X",
    // "Mouse Y" (this frame's pointer motion and look input),
    // "Mouse ScrollWheel". An unknown name reads 0 with one console error.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // The keys behind "Horizontal" (positive: right) and "Vertical"
    // (positive: forward), replacing what was there; W/S/A/D and the arrows
    // until set, and again after Reset. "None" entries are skipped. The
    // sticks (on-screen, controller) add to the axis whatever the keys are.
    // False, with one console error, for any other axis name.
    static bool SetAxisKeys(std::string_view axis, std::span<const KeyCode> positive,
                            std::span<const KeyCode> negative);
    // While the player's input is locked (a menu or panel has it), the keys
    // feed nothing into the smoothing of "Horizontal" and "Vertical": their
    // key part reads 0 and starts from rest when the lock ends, so nothing
    // held or let go meanwhile moves the player afterwards. Takes effect at
    // once.
    static void SetMovementLocked(bool locked);
    static bool movementLocked();
    // "Fire1" (Mouse0), "Fire2" (Mouse1), "Fire3" (Mouse2), "Jump" (Space,
    // JoystickButton0), "Submit" (Return, KeypadEnter, JoystickButton0),
    // "Cancel" (Escape, JoystickButton1).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // --- Pointer, touches, cursor -------------------------------------------
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch for a bad index
    static std::span<const Touch> touches();

    // The lock state is what the game last asked for; the desktop backend
    // applies it to the window (relative mouse mode, grab) on its next pump.
    static CursorLockMode cursorLockState();
    static void SetCursorLockState(CursorLockMode mode);
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);

    static Vec2 screenSize();
    static void SetScreenSize(Vec2 pixels);  // also lays out the on-screen controls
    // The screen's safe area (a phone's notch and bars; --safe-area on the
    // desktop), in the pixels of screenSize(). The controls and the canvases
    // keep inside it. Unusable margins (not numbers, negative, or leaving
    // less than half the screen) read as none.
    static SafeAreaInsets safeArea();
    static void SetSafeArea(SafeAreaInsets insets);

    // The on-screen stick, look area and buttons. Disabled until the host
    // turns them on (touch devices, --touch on the desktop).
    static TouchControls& touchControls();

    // --- Frame --------------------------------------------------------------
    // Called once per frame by the engine before anything reads input.
    static void BeginFrame(float deltaTime);
    static long long frameCount();  // BeginFrame calls so far
    // Everything back to the start-up state (tests, scene reloads of tests).
    static void Reset();

    // --- Injection: queued, applied at the next BeginFrame ------------------
    static void PressKey(KeyCode key, InputSource source = InputSource::Script);
    static void ReleaseKey(KeyCode key, InputSource source = InputSource::Script);
    // Everything held by every source lets go (the window lost focus).
    static void ReleaseAll();
    // Pointer motion: new position and the motion since the last event, in
    // pixels (relative motion goes on while the cursor is locked).
    static void MouseMotion(Vec2 position, Vec2 delta);
    static void MoveMouse(Vec2 delta);            // relative only
    static void SetMousePosition(Vec2 position);  // absolute, no motion
    static void Scroll(Vec2 delta);               // wheel notches; y up
    // Movement stick, -1..1 each way, y up; held until set again.
    static void SetStick(Vec2 value, InputSource source = InputSource::Script);
    // Rate-style look (controller right stick), -1..1; held until set again.
    static void SetLookStick(Vec2 value, InputSource source = InputSource::Controller);
    // Look input for one frame, in axis units ("Mouse X", "Mouse Y").
    static void AddLook(Vec2 axisDelta);
    // A value added to a named axis until set again (0 clears it).
    static void SetAxis(std::string_view name, float value);
    static void TouchDown(int fingerId, Vec2 position);
    static void TouchMove(int fingerId, Vec2 position);
    static void TouchUp(int fingerId, Vec2 position);
    static void TouchCancel(int fingerId);

    // --- Tuning ---------------------------------------------------------------
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollAxisPerNotch = 0.1f;
    static constexpr float kKeyAxisSensitivity = 3.0f;  // units per second towards a pressed key
    static constexpr float kKeyAxisGravity = 3.0f;      // units per second back to rest
    static constexpr float kLookStickPixelsPerSecond = 150.0f;
};

}  // namespace eng
