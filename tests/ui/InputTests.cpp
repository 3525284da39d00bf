#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "tests/ui/GameplayMouseProbe.h"
#include "tests/ui/UiTestScene.h"

namespace eng {
namespace {

using uitest::Screen;

// The mouse and fingers of the input layer (top-left origin) reach the
// canvas (bottom-left origin) through the frame, and input scripts tap by path.
struct InputScreen : Screen {
    SceneObject* object = Box("Button", canvas, 100, 100, 100, 40);  // y 100..140 from the bottom
    Button* button = object->AddComponent<Button>();
    int clicks = 0;
    InputScreen() {
        Input::Reset();
        Input::SetScreenSize({800, 600});
        world.System<InputSystem>();
        ui.readInput = true;
        button->onClick.AddListener([this] { ++clicks; });
    }
    ~InputScreen() { Input::Reset(); }
};

TEST(UiInput, MouseClickThroughTheInputLayer) {
    InputScreen s;
    struct Case {
        Vec2 topLeftPosition;
        int clicks;
    };
    // 600 - 120 = 480 from the top is inside; 120 from the top is not.
    for (const Case& c : {Case{{150, 480}, 1}, Case{{150, 120}, 0}}) {
        s.clicks = 0;
        Input::SetMousePosition(c.topLeftPosition);
        s.world.Step(0.02f);
        Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
        s.world.Step(0.02f);
        Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
        s.world.Step(0.02f);
        EXPECT_EQ(s.clicks, c.clicks) << c.topLeftPosition.y;
    }
    // A locked cursor (first-person play) clicks nothing on the canvas.
    Input::SetMousePosition({150, 480});
    Input::SetCursorLockState(CursorLockMode::Locked);
    s.world.Step(0.02f);
    Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    s.world.Step(0.02f);
    Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
    s.world.Step(0.02f);
    EXPECT_EQ(s.clicks, 0);
}

// A click meant for the interface must not also fire or grab in the game.
TEST(UiInput, PressThatBeginsOnAnElementIsNotGameplays) {
    struct Case {
        const char* name;
        Vec2 press;    // top-left pixels
        Vec2 release;  // after three frames held
        int clicks;
        bool gameplay;
    };
    const Vec2 onButton{150, 480}, empty{150, 120};
    for (const Case& c : {Case{"on a button", onButton, onButton, 1, false},
                          Case{"on empty screen", empty, empty, 0, true},
                          Case{"from empty screen onto a button", empty, onButton, 0, true},
                          Case{"from a button off it", onButton, empty, 0, false}}) {
        SCOPED_TRACE(c.name);
        InputScreen s;
        auto* probe = s.world.CreateObject("Gun")->AddComponent<uitest::GameplayMouseProbe>();
        Input::SetMousePosition(c.press);
        s.world.Step(0.02f);
        Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
        s.world.Step(0.02f);
        Input::SetMousePosition((c.press + c.release) * 0.5f);
        s.world.Step(0.02f);
        Input::SetMousePosition(c.release);
        s.world.Step(0.02f);
        Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
        s.world.Step(0.02f);
        s.world.Step(0.02f);
        EXPECT_EQ(s.clicks, c.clicks);
        EXPECT_EQ(probe->downs, c.gameplay ? 1 : 0);
        EXPECT_EQ(probe->heldFrames, c.gameplay ? 3 : 0);
        EXPECT_EQ(probe->ups, c.gameplay ? 1 : 0);
        EXPECT_EQ(probe->fire1Mismatches, 0);

        // Whatever the last press was, the next one on empty screen is gameplay's.
        Input::SetMousePosition(empty);
        Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
        Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
        s.world.Step(0.02f);
        EXPECT_EQ(probe->downs, c.gameplay ? 2 : 1);
    }
}

TEST(UiInput, ClickWithinOneFrameOnAButtonIsNotGameplays) {
    InputScreen s;
    auto* probe = s.world.CreateObject("Gun")->AddComponent<uitest::GameplayMouseProbe>();
    Input::SetMousePosition({150, 480});
    Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
    s.world.Step(0.02f);
    s.world.Step(0.02f);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(probe->downs + probe->heldFrames + probe->ups, 0);
}

// The on-screen Fire button holds Mouse0 as a key: it fires even while the
// mouse cursor rests on a canvas button, and it clicks nothing there.
TEST(UiInput, OnScreenFireButtonStillFires) {
    InputScreen s;
    auto* probe = s.world.CreateObject("Gun")->AddComponent<uitest::GameplayMouseProbe>();
    Input::touchControls().SetEnabled(true);
    const TouchControls::Button* fire = Input::touchControls().FindButton("fire");
    ASSERT_NE(fire, nullptr);
    Input::SetMousePosition({150, 480});
    s.world.Step(0.02f);
    Input::TouchDown(2, fire->center);
    s.world.Step(0.02f);
    s.world.Step(0.02f);
    Input::TouchUp(2, fire->center);
    s.world.Step(0.02f);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->heldFrames, 2);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->fire1Mismatches, 0);
    EXPECT_EQ(s.clicks, 0);
}

TEST(UiInput, PointerFollowsACanvasLaidOutForTwiceTheWindowPixels) {
    InputScreen s;
    s.ui.SetScreenSize({1600, 1200});  // a high-density drawable under an 800 x 600 window
    s.object->GetComponent<RectTransform>()->anchoredPosition = {200, 200};  // 200..300 x 200..240 pixels
    Input::SetMousePosition({125, 600 - 110});  // window point (125, 110 from the bottom): pixel (250, 220)
    s.world.Step(0.02f);
    Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
    s.world.Step(0.02f);
    EXPECT_EQ(s.clicks, 1);
}

TEST(UiInput, FingerTapAndScriptTap) {
    InputScreen s;
    Input::TouchDown(3, {150, 480});
    s.world.Step(0.02f);
    Input::TouchUp(3, {150, 480});
    s.world.Step(0.02f);
    EXPECT_EQ(s.clicks, 1);

    InputScript script;
    InputScriptError error;
    ASSERT_TRUE(InputScript::Parse("tap Canvas/Button\nwait 0.1\ntap Canvas/Button\n", script, error)) << error.message;
    s.world.System<InputSystem>().scriptPlayer().Play(std::move(script));
    for (int i = 0; i < 10; ++i) s.world.Step(0.02f);
    EXPECT_EQ(s.clicks, 3);
}

}  // namespace
}  // namespace eng
