/*
 * Translates SDL events into the engine's own key, mouse, touch and stick calls on Input, and
 * applies the cursor state that Input asks for back to SDL. Events enter through HandleEvent,
 * which scales positions to Input's screen size and passes on the result. The object itself keeps
 * only what single events do not tell: which fingers are down, the last stick axes, whether a
 * trigger counts as held, and the open controllers. That record has to be cleared together with
 * Input's when focus is lost, or the two disagree afterwards. ApplyCursor runs apart from the
 * events and calls SDL only when something changed.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/AppLifecycle.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

namespace eng {
namespace {

constexpr float kStickDeadZone = 0.2f;
// The gap between the two trigger thresholds stops a trigger resting near one value from pressing
// and releasing over and over.
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.3f;

// Sint16 reaches -32768 but only 32767, so each side has its own divisor and both ends come out as
// exactly -1 and 1.
float AxisValue(Sint16 raw) { return raw >= 0 ? raw / 32767.0f : raw / 32768.0f; }

// Radial dead zone, rescaled so that the edge of the zone reads as 0.
Vec2 DeadZone(Vec2 v) {
    const float len = glm::length(v);
    // Also keeps a zero vector away from the division by len below.
    if (len < kStickDeadZone) return {0, 0};
    // A length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A corner position can be longer than 1, and
    // the min holds it at 1.
    const float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
    return v / len * scaled;
}

// Plain addition with no range check: callers make sure that by stays inside a run that is
// consecutive in both numberings.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(KeyIndex(first) + by); }

// Written out because the orders differ: SDL numbers the middle button 2 and the right one 3,
// while here right is Mouse1 and middle is Mouse2.
KeyCode MouseButtonKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        case SDL_BUTTON_X1: return KeyCode::Mouse3;
        case SDL_BUTTON_X2: return KeyCode::Mouse4;
        case 6: return KeyCode::Mouse5;
        case 7: return KeyCode::Mouse6;
        default: return KeyCode::None;
    }
}

// The directional pad arrives as four buttons, not as an axis, so it gets key codes of its own. A
// button without a code gives None, which HandleEvent drops.
KeyCode ControllerButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::JoystickButton0;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::JoystickButton1;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::JoystickButton2;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::JoystickButton3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::JoystickButton4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::JoystickButton5;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::JoystickButton6;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::JoystickButton7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::JoystickButton8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::JoystickButton9;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::JoystickButton10;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::JoystickButton11;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::JoystickButton12;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::JoystickButton13;
        case SDL_CONTROLLER_BUTTON_GUIDE: return KeyCode::JoystickButton14;
        default: return KeyCode::None;
    }
}

}  // namespace

KeyCode SdlInput::KeyFromSdl(int scancode, int keycode) {
    // Letters follow the layout (the key labelled W is "W"); everything else
    // follows the physical position.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return Offset(KeyCode::A, keycode - SDLK_a);
    // Reached when the layout gives no Latin letter, as a Cyrillic one does. The position then
    // decides, so the key where W sits on a US keyboard still gives W.
    const auto sc = static_cast<SDL_Scancode>(scancode);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Offset(KeyCode::A, sc - SDL_SCANCODE_A);
    // SDL places 0 after 9 in both the digit row and the keypad, so the runs start at 1 and the
    // zeros are handled in the switch.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Offset(KeyCode::Alpha1, sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return Offset(KeyCode::Keypad1, sc - SDL_SCANCODE_KP_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Offset(KeyCode::F1, sc - SDL_SCANCODE_F1);
    // SDL's scancodes for F13 and up do not follow directly on F12, so one run from F1 to F15
    // would give wrong offsets.
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F15) return Offset(KeyCode::F13, sc - SDL_SCANCODE_F13);
    switch (sc) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_RETURN2: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_NONUSBACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_CAPSLOCK: return KeyCode::CapsLock;
        case SDL_SCANCODE_PRINTSCREEN: return KeyCode::Print;
        case SDL_SCANCODE_SCROLLLOCK: return KeyCode::ScrollLock;
        case SDL_SCANCODE_PAUSE: return KeyCode::Pause;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_NUMLOCKCLEAR: return KeyCode::Numlock;
        case SDL_SCANCODE_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDL_SCANCODE_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
        case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDL_SCANCODE_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDL_SCANCODE_HELP: return KeyCode::Help;
        case SDL_SCANCODE_MENU: return KeyCode::Menu;
        case SDL_SCANCODE_APPLICATION: return KeyCode::Menu;
        case SDL_SCANCODE_SYSREQ: return KeyCode::SysReq;
        case SDL_SCANCODE_CLEAR: return KeyCode::Clear;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        // SDL uses the GUI scancodes for the Windows and the Command key alike; here they become
        // the Windows codes on every platform.
        case SDL_SCANCODE_LGUI: return KeyCode::LeftWindows;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_RGUI: return KeyCode::RightWindows;
        case SDL_SCANCODE_MODE: return KeyCode::AltGr;
        // Android's back key: the game's "back" is Escape.
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
        default: return KeyCode::None;
    }
}

SdlInput::SdlInput(SDL_Window* window) {
    SetWindow(window);
#ifdef __ANDROID__
    // A phone has nothing but the screen to play with.
    Input::touchControls().SetEnabled(true);
#endif
}

// SDL_GameControllerClose needs SDL's controller subsystem, so this object must be destroyed
// before SDL is shut down.
SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void SdlInput::SetMouseAsTouch(bool on) {
    // Once the mode is off, the coming button-up is handled as a mouse button and would never end
    // this touch, so it is ended here.
    if (!on && mouseFingerDown_) Input::TouchCancel(kMouseFinger);
    mouseFingerDown_ = false;
    mouseAsTouch_ = on;
    // Off leaves the controls as they are: on a phone they stay on.
    if (on) Input::touchControls().SetEnabled(true);
}

void SdlInput::SetWindow(SDL_Window* window) {
    window_ = window;
    // -1 equals neither 0 nor 1, so the next ApplyCursor sends all three settings to the new
    // window whatever the old one had.
    appliedRelative_ = appliedGrab_ = appliedVisible_ = -1;
    // A null window is allowed: the screen size stays as it was and ApplyCursor does nothing.
    if (!window_) return;
    int pw = 0, ph = 0;
    // Pixels, not window points: at double density an 800 by 600 window sets a screen size of 1600
    // by 1200.
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    Input::SetScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
}

// Fingers of different touch devices may share ids; mix the device in.
std::int64_t SdlInput::FingerKey(std::int64_t touch, std::int64_t finger) { return finger * 31 + touch; }

// Stores the id under key before returning it. With 0, 1 and 2 down, lifting 1 frees that id and
// the next finger gets 1 again.
int SdlInput::NewFingerId(std::int64_t key) {
    // The smallest id not in use, the way a phone numbers its fingers.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[key] = id;
    return id;
}

// Turns an analogue value into press and release calls, made only when the state changes. Rising
// to 0.5 presses, falling back to 0.4 does nothing, and 0.3 releases.
void SdlInput::ApplyTrigger(int index, float value) {
    // Index 0 is the left trigger and acts as the right mouse button; index 1 is the right trigger
    // and acts as the left button.
    const KeyCode key = index == 0 ? KeyCode::Mouse1 : KeyCode::Mouse0;
    bool& held = triggerHeld_[index];
    if (!held && value >= kTriggerPress) {
        held = true;
        Input::PressKey(key, InputSource::Controller);
    } else if (held && value <= kTriggerRelease) {
        held = false;
        Input::ReleaseKey(key, InputSource::Controller);
    }
}

// Our own record is cleared along with Input's. A trigger still marked as held would swallow its
// next press, and a finger still listed would go on sending moves for a touch that is over.
void SdlInput::LetGoOfEverything() {
    Input::ReleaseAll();
    mouseFingerDown_ = false;
    fingers_.clear();
    triggerHeld_[0] = triggerHeld_[1] = false;
}

// True means the event was an input event, even if it was then ignored. False is returned for
// lifecycle, window and unknown events, so the caller can tell them apart.
bool SdlInput::HandleEvent(const SDL_Event& e) {
    // Mouse positions come in window points and fingers in 0..1; both are
    // brought to the units of Input's screen size, whichever the host uses
    // (points or drawable pixels on a high-density screen).
    const Vec2 screen = Input::screenSize();
    Vec2 scale{1, 1};
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // With an 800 by 600 window and a 1600 by 1200 screen the scale is 2, and a click at (400,
        // 300) lands on (800, 600). A window without area keeps a scale of 1, which avoids
        // dividing by zero.
        if (w > 0 && h > 0) scale = screen / Vec2{static_cast<float>(w), static_cast<float>(h)};
    }

    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFromSdl(e.key.keysym.scancode, e.key.keysym.sym);
            // A key without a code is still reported as handled.
            if (key == KeyCode::None) return true;
            // SDL repeats KEYDOWN while a key is held, and the repeats are passed on as well, so
            // PressKey is called more than once for one long press.
            if (e.type == SDL_KEYDOWN)
                Input::PressKey(key, InputSource::Keyboard);
            else
                Input::ReleaseKey(key, InputSource::Keyboard);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger, seen below
            const Vec2 pos = Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} * scale;
            // The relative movement gets the same factor as the position, so both are in screen
            // units.
            Input::MouseMotion(pos, Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)} * scale);
            if (mouseAsTouch_ && mouseFingerDown_) Input::TouchMove(kMouseFinger, pos);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 pos = Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * scale;
            // Only the left button stands in for a finger, and only while the touch controls are
            // enabled. Other buttons go on as ordinary mouse keys.
            if (mouseAsTouch_ && e.button.button == SDL_BUTTON_LEFT && Input::touchControls().enabled()) {
                if (down && !mouseFingerDown_) Input::TouchDown(kMouseFinger, pos);
                // The flag can be false here if focus was lost during the press; the touch has
                // ended by then and the late button-up must not end it twice.
                if (!down && mouseFingerDown_) Input::TouchUp(kMouseFinger, pos);
                mouseFingerDown_ = down;
                return true;
            }
            const KeyCode key = MouseButtonKey(e.button.button);
            if (key == KeyCode::None) return true;
            if (down)
                Input::PressKey(key, InputSource::Mouse);
            else
                Input::ReleaseKey(key, InputSource::Mouse);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // The precise values keep the fractions of a step that trackpads and smooth wheels
            // send.
            Vec2 d{e.wheel.preciseX, e.wheel.preciseY};
            // SDL marks reversed ("natural") scrolling instead of correcting it; negating gives
            // the same sign for both settings.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            Input::Scroll(d);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // our own mouse stand-in covers that
            const Vec2 pos{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
            const std::int64_t key = FingerKey(e.tfinger.touchId, e.tfinger.fingerId);
            auto it = fingers_.find(key);
            if (e.type == SDL_FINGERDOWN) {
                // A second down without an up in between means the up was missed. The old touch is
                // cancelled and the new one takes over its id, so the map entry stays valid.
                if (it != fingers_.end()) Input::TouchCancel(it->second);
                Input::TouchDown(it != fingers_.end() ? it->second : NewFingerId(key), pos);
            } else if (it != fingers_.end()) {  // else it never went down here
                if (e.type == SDL_FINGERMOTION) {
                    Input::TouchMove(it->second, pos);
                } else {
                    Input::TouchUp(it->second, pos);
                    // Erasing invalidates the iterator, so TouchUp has to read the id first. From
                    // here on the id is free for the next finger.
                    fingers_.erase(it);
                }
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event which is a device index, while the removal event carries an instance
            // id. The map is therefore keyed by the instance id asked for below.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            if (controller) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                // Opening a controller that is already open returns the same object with one more
                // reference. Closing it here drops only that extra reference and leaves the stored
                // one usable.
                if (controllers_.count(id))
                    SDL_GameControllerClose(controller);
                else
                    controllers_[id] = controller;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // A removed controller sends no more axis events, so its last deflection would stay in
            // force. The stick values are shared by all controllers, so removing one centres them
            // for the rest until their next movement.
            Input::SetStick({0, 0}, InputSource::Controller);
            Input::SetLookStick({0, 0}, InputSource::Controller);
            leftStick_[0] = leftStick_[1] = rightStick_[0] = rightStick_[1] = 0;
            // Zero lies below the release threshold: a held trigger is released, and one that is
            // not held stays as it is.
            for (int i = 0; i < 2; ++i) ApplyTrigger(i, 0);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = AxisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: leftStick_[0] = v; break;
                // SDL's Y axis grows downwards. Negated, pushing the stick up is positive: raw
                // -32768 becomes 1.
                case SDL_CONTROLLER_AXIS_LEFTY: leftStick_[1] = -v; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_[0] = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_[1] = -v; break;
                // Triggers act as keys, so they return before the stick update below.
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: ApplyTrigger(0, v); return true;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: ApplyTrigger(1, v); return true;
                default: return true;
            }
            // An event carries one axis, but the dead zone needs the whole vector, so the stored
            // other axis is used with it. At 0.15 on both axes the length is about 0.21, which
            // passes although neither axis alone would. The comparison relies on SDL numbering the
            // two left axes before the right ones.
            if (e.caxis.axis <= SDL_CONTROLLER_AXIS_LEFTY)
                Input::SetStick(DeadZone({leftStick_[0], leftStick_[1]}), InputSource::Controller);
            else
                Input::SetLookStick(DeadZone({rightStick_[0], rightStick_[1]}), InputSource::Controller);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const KeyCode key = ControllerButtonKey(e.cbutton.button);
            if (key == KeyCode::None) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                Input::PressKey(key, InputSource::Controller);
            else
                Input::ReleaseKey(key, InputSource::Controller);
            return true;
        }
        // A phone reports "will" and "did"; the lifecycle passes on the first.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // Input is let go before the lifecycle hears of it, so code that runs from
            // EnterBackground no longer finds keys or fingers held.
            LetGoOfEverything();
            AppLifecycle::EnterBackground();
            return false;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            AppLifecycle::EnterForeground();
            return false;
        case SDL_WINDOWEVENT:
            // On the desktop, another window in front is the background.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys let go while another window is in front send their key-up there, and
                // without this they would seem held on return.
                LetGoOfEverything();
                AppLifecycle::EnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                AppLifecycle::EnterForeground();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
                // SIZE_CHANGED also comes when the program resizes the window itself, so the
                // screen size follows both kinds of change.
                int pw = 0, ph = 0;
                SDL_GetWindowSizeInPixels(window_, &pw, &ph);
                Input::SetScreenSize({static_cast<float>(pw), static_cast<float>(ph)});
            }
            return false;
        default: return false;
    }
}

// Compares the wanted cursor state with what was last applied, so it can be called often at little
// cost. It must be called again after the lock mode, the visibility or the touch controls change,
// since nothing here is told of it.
void SdlInput::ApplyCursor() {
    if (!window_) return;
    // While the mouse plays the finger, the pointer has to stay free and visible to reach the
    // on-screen controls, so this overrides both lock modes.
    const bool onScreenControls = Input::touchControls().enabled() && mouseAsTouch_;
    const CursorLockMode mode = Input::cursorLockState();
    // These are int, not bool, so that they can be compared with the -1 of a fresh window.
    const int relative = mode == CursorLockMode::Locked && !onScreenControls;
    const int grab = mode == CursorLockMode::Confined && !onScreenControls;
    // Locking hides the pointer even if Input wants it shown: Locked without on-screen controls
    // gives relative 1, grab 0, visible 0.
    const int visible = onScreenControls || (Input::cursorVisible() && !relative);
    if (relative != appliedRelative_) {
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
        appliedRelative_ = relative;
    }
    if (grab != appliedGrab_) {
        SDL_SetWindowGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
        appliedGrab_ = grab;
    }
    if (visible != appliedVisible_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
}

}  // namespace eng
