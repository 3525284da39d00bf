// SDL events are built by hand: translating them needs no video or device.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/AppLifecycle.h"
#include "platform/input/SdlInput.h"
#include "platform/input/TouchControls.h"
#include "tests/input/InputFixture.h"

namespace eng::test {
namespace {

// Fills in both the physical position (scancode) and the layout's symbol (keysym), because
// KeyFromSdl takes the two together.
SDL_Event Key(Uint32 type, SDL_Scancode sc, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike mouse events, SDL finger events carry x and y as fractions of the window from 0 to 1. The
// touch device is the same for all of them, so here fingers differ by id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL reports sticks from -32768 to 32767, with up and left negative, and triggers from 0 to
// 32767.
SDL_Event ControllerAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// gtest builds a new fixture object for each test, so sdl starts fresh, and without a window.
// Events go in through sdl.HandleEvent and are read back through the static Input functions after
// Frame().
class SdlInputTest : public InputTest {
protected:
    SdlInput sdl;
};

TEST_F(SdlInputTest, AppAndFocusEventsMoveTheLifecycleAndLetGoOfKeys) {
    std::vector<bool> told;
    auto listening = AppLifecycle::Subscribe([&](bool background) { told.push_back(background); });
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    auto focus = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    // The event is acted on, yet the result is false, so a caller must not take false to mean that
    // nothing happened.
    EXPECT_FALSE(sdl.HandleEvent(app(SDL_APP_WILLENTERBACKGROUND)));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "a key held into the background is let go";
    sdl.HandleEvent(app(SDL_APP_DIDENTERBACKGROUND));
    sdl.HandleEvent(app(SDL_APP_WILLENTERFOREGROUND));
    sdl.HandleEvent(app(SDL_APP_DIDENTERFOREGROUND));
    sdl.HandleEvent(focus(SDL_WINDOWEVENT_FOCUS_LOST));
    sdl.HandleEvent(focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Six events give four notices. The "will" and "did" events of one switch count once, because
    // the second brings no change, and losing window focus counts as going to the background just
    // as the app events do.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlInputTest, KeysByLayoutLetterOrPosition) {
    struct Case {
        SDL_Scancode sc;
        SDL_Keycode sym;
        KeyCode key;
    };
    // The symbol decides for letters, so a key sitting at Z but labelled w is W. AC_BACK, which
    // SDL sends for Android's back button, acts as Escape, and an unknown key gives None.
    const Case cases[] = {
        {SDL_SCANCODE_W, SDLK_w, KeyCode::W},
        {SDL_SCANCODE_Z, SDLK_w, KeyCode::W},  // a French layout's W
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, KeyCode::LeftControl},
        {SDL_SCANCODE_TAB, SDLK_TAB, KeyCode::Tab},
        {SDL_SCANCODE_1, SDLK_1, KeyCode::Alpha1},
        {SDL_SCANCODE_0, SDLK_0, KeyCode::Alpha0},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KeyCode::Keypad7},
        {SDL_SCANCODE_F15, SDLK_F15, KeyCode::F15},
        {SDL_SCANCODE_UP, SDLK_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KeyCode::Return},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KeyCode::BackQuote},
        {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, KeyCode::Escape},
        {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlInput::KeyFromSdl(c.sc, c.sym), c.key) << c.sc;

    EXPECT_TRUE(sdl.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e)));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("E"));
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e));  // key repeat
    Frame();
    // GetKeyDown marks the change from up to down. E is still held when the second SDL_KEYDOWN
    // arrives, so there is no new change to report.
    EXPECT_FALSE(Input::GetKeyDown("E"));
    sdl.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_E, SDLK_e));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("E"));
}

TEST_F(SdlInputTest, MouseButtonsMotionAndWheel) {
    // The button, motion and wheel events all arrive before one Frame(), so the checks below read
    // them from the same frame.
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    motion.motion.xrel = 12;
    motion.motion.yrel = -4;
    sdl.HandleEvent(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The precise and the whole-step field describe the same single notch, as they would in a real
    // wheel event.
    wheel.wheel.preciseY = 1;
    wheel.wheel.y = 1;
    sdl.HandleEvent(wheel);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    // Motion is scaled by 0.1: 12 pixels give 1.2. SDL's y grows downward while the axis grows
    // upward, so yrel -4 comes out as +0.4.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_EQ(Input::mousePosition(), Vec2(300, 200));

    // Mouse events SDL makes up from fingers are not a second pointer.
    SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    // Without this mark being honoured, one finger would count both as a touch and as a press of
    // Mouse0.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    sdl.HandleEvent(fromTouch);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
}

TEST_F(SdlInputTest, FingersBecomeTouchesInScreenPixels) {
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 91, 0.75f, 0.5f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "fingers are numbered from 0";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The fractions are scaled by the screen size: 0.5 of 1280 is 640 and 0.25 of 720 is 180.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(640, 180));
    sdl.HandleEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f));  // never went down
    // The count is read after a second Frame(), so this test does not pin down whether a lifted
    // finger is still listed in the frame of its release.
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f));
    Frame();
    // The place in the list and fingerId are separate things: finger 55 is listed second but takes
    // number 0, freed by finger 77, while finger 91 keeps number 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "a freed number is used again";
}

TEST_F(SdlInputTest, ControllerSticksTriggersAndButtons) {
    sdl.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // inside the dead zone
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    sdl.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    // Full deflection upward. The sign is turned round on the way, so Vertical reads +1 below.
    sdl.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    sdl.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    // The A button is not released in this test, so the release of Fire1 at the end comes from the
    // trigger.
    sdl.HandleEvent(button);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-3) << "stick up is forward";
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));

    // The trigger is let go at a lower value than the one that presses it. 12000 therefore keeps
    // Fire1 held after 30000 pressed it, and a finger resting near one limit cannot make it
    // flicker.
    sdl.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000));  // between the thresholds
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    sdl.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    sdl.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(SdlInputTest, MouseActsAsAFingerForOnScreenControls) {
    // Switching this on also enables the touch controls, which the next line relies on to find the
    // button.
    sdl.SetMouseAsTouch(true);
    ASSERT_TRUE(Input::touchControls().enabled());
    const Vec2 use = Input::touchControls().FindButton("use")->center;
    // The centre is cut down to whole pixels, less than one pixel off, which still lands on the
    // button.
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, int(use.x), int(use.y)));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("E"));
    EXPECT_FALSE(Input::GetKey("Mouse 0")) << "the click is a touch, not a shot";
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, int(use.x), int(use.y)));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("E"));
}

TEST_F(SdlInputTest, FocusLossLetsGoOfEverything) {
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(sdl.HandleEvent(focus)) << "window events stay with the window's owner";
    Frame();
    // The release looks like an ordinary one, with GetKeyUp true for the frame, although no
    // SDL_KEYUP came.
    EXPECT_TRUE(Input::GetKeyUp("W"));
    EXPECT_FALSE(Input::GetKey("W"));
}

// The cursor state reaches the window. SDL's offscreen driver has no
// relative mouse mode, so only visibility is checked here.
TEST_F(SdlInputTest, CursorFollowsLockAndVisibility) {
    // SDL picks its video driver when the subsystem starts, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("cursor", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        // The inner scope ends windowed before the window it was given is destroyed. The
        // constructor alone takes over the window's size; no resize event is sent.
        SdlInput windowed(window);
        EXPECT_EQ(Input::screenSize(), Vec2(320, 200));
        Input::SetCursorLockState(CursorLockMode::None);
        Input::SetCursorVisible(true);
        // The Input setters record what is wanted, and ApplyCursor passes it on to SDL, so each
        // change below is followed by a call before SDL is asked.
        windowed.ApplyCursor();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        Input::SetCursorLockState(CursorLockMode::Locked);
        Input::SetCursorVisible(false);
        windowed.ApplyCursor();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        // On-screen controls worked by mouse need the pointer, locked or not.
        windowed.SetMouseAsTouch(true);
        windowed.ApplyCursor();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace eng::test
