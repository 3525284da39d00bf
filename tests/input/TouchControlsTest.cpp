#include <gtest/gtest.h>

#include "platform/input/TouchControls.h"
#include "tests/input/InputFixture.h"

namespace eng::test {
namespace {

class TouchControlsTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Input::SetScreenSize({1280, 720});
        controls().SetEnabled(true);
    }
    static TouchControls& controls() { return Input::touchControls(); }
    static Vec2 ButtonAt(const char* id) { return controls().FindButton(id)->center; }
    static Vec2 Stick(Vec2 offsetInRadii) {
        return controls().stickCenter() + offsetInRadii * controls().stickRadius();
    }
};

TEST_F(TouchControlsTest, StickFeedsMovementAxesUnsmoothed) {
    Input::TouchDown(0, Stick({0.5f, 0}));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.0f, 1e-5);
    // Up the screen is forward; past the rim the value stays at length 1.
    Input::TouchMove(0, Stick({0, -3}));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5);
    Input::TouchMove(0, Stick({-1, 1}));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.70710678f, 1e-4);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.70710678f, 1e-4);
    Input::TouchUp(0, Stick({-1, 1}));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsTest, LookAreaFeedsMouseAxesForTheFrameOfTheMotion) {
    const Vec2 start{900, 200};
    Input::TouchDown(1, start);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    Input::TouchMove(1, start + Vec2{10, 0});
    Input::TouchMove(1, start + Vec2{30, -20});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 30 * controls().lookSensitivity, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), 20 * controls().lookSensitivity, 1e-5) << "dragging up looks up";
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a resting finger does not turn";
    Input::TouchUp(1, start + Vec2{40, -20});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 10 * controls().lookSensitivity, 1e-5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, TapShorterThanAFrameIsDownAndUp) {
    Input::TouchDown(2, ButtonAt("use"));
    Input::TouchUp(2, ButtonAt("use"));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("E"));
    EXPECT_TRUE(Input::GetKeyUp("E"));
    EXPECT_FALSE(Input::GetKey("E"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("E"));
    EXPECT_FALSE(Input::GetKeyUp("E"));
}

TEST_F(TouchControlsTest, FingersWorkTogetherAndIndependently) {
    Input::TouchDown(0, Stick({0, -1}));
    Input::TouchDown(1, {900, 150});
    Input::TouchDown(2, ButtonAt("crouch"));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5);
    EXPECT_TRUE(Input::GetKeyDown("Left Control"));
    EXPECT_EQ(Input::touchCount(), 3);

    // A second finger near the stick does not take it over; the look finger
    // lifting leaves the stick and the button alone.
    Input::TouchDown(3, Stick({0.2f, 0}));
    Input::TouchMove(1, {950, 150});
    Input::TouchUp(1, {950, 150});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 50 * controls().lookSensitivity, 1e-5);
    EXPECT_TRUE(Input::GetKey("Left Control"));
    EXPECT_FALSE(Input::GetKeyDown("Left Control"));

    // A button stays pressed while its finger slides off it.
    Input::TouchMove(2, ButtonAt("crouch") + Vec2{200, -200});
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    Input::TouchUp(2, ButtonAt("crouch") + Vec2{200, -200});
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
}

TEST_F(TouchControlsTest, OnScreenKeyAndKeyboardKeyShareOneState) {
    Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    Frame();
    Input::TouchDown(0, ButtonAt("fire"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("Mouse 0"));
    Input::TouchUp(0, ButtonAt("fire"));
    Frame();
    EXPECT_TRUE(Input::GetKey("Mouse 0")) << "the mouse still holds it";
    EXPECT_FALSE(Input::GetKeyUp("Mouse 0"));
}

TEST_F(TouchControlsTest, ButtonsCanBeRebound) {
    ASSERT_TRUE(controls().SetButtonKey("jump", KeyCode::J));
    EXPECT_FALSE(controls().SetButtonKey("dance", KeyCode::J));
    Input::TouchDown(0, ButtonAt("jump"));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(TouchControlsTest, DisabledControlsLeaveTouchesAsTouches) {
    controls().SetEnabled(false);
    Input::TouchDown(0, ButtonAt("use"));
    Input::TouchDown(1, Stick({1, 0}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, DefaultButtonsMapToTheGamesKeys) {
    struct Case {
        const char* id;
        const char* key;
    };
    const Case cases[] = {{"use", "E"},      {"crouch", "Left Control"}, {"jump", "Space"},
                          {"run", "Left Shift"}, {"inventory", "tab"},  {"flashlight", "F"},
                          {"fire", "Mouse 0"}, {"reload", "R"},         {"pause", "Escape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Input::TouchDown(7, ButtonAt(c.id));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        Input::TouchUp(7, ButtonAt(c.id));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
    }
}

// The layout must fit any screen: on it, in the right half, never overlapping,
// and clear of the stick.
TEST_F(TouchControlsTest, LayoutFitsPhonesBothWays) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{720, 1280}, Vec2{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Input::SetScreenSize(screen);
        const auto& buttons = controls().buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto& b = buttons[i];
            const Vec2 half = b.size * 0.5f;
            EXPECT_GE(b.center.x - half.x, screen.x * 0.5f) << b.id;
            EXPECT_LE(b.center.x + half.x, screen.x) << b.id;
            EXPECT_GE(b.center.y - half.y, 0.0f) << b.id;
            EXPECT_LE(b.center.y + half.y, screen.y) << b.id;
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_GT(glm::length(b.center - buttons[j].center), (b.radius + buttons[j].radius) * 1.15f)
                    << b.id << " / " << buttons[j].id;
        }
        const Vec2 c = controls().stickCenter();
        const float r = controls().stickRadius();
        EXPECT_GE(c.x - r, 0.0f);
        EXPECT_LE(c.y + r, screen.y);
        EXPECT_LE(c.x + r * 1.6f, screen.x * 0.5f);
    }
}

TEST_F(TouchControlsTest, ElementsDescribeWhatToDraw) {
    Input::TouchDown(0, Stick({0.5f, 0}));
    Input::TouchDown(1, ButtonAt("reload"));
    Frame();
    const auto elements = controls().Elements();
    ASSERT_GE(elements.size(), 3u);
    EXPECT_EQ(elements[0].id, "stick");
    EXPECT_TRUE(elements[0].pressed);
    EXPECT_EQ(elements[1].id, "stickKnob");
    EXPECT_NEAR(elements[1].center.x, Stick({0.5f, 0}).x, 1e-3);
    EXPECT_EQ(elements[2].id, "look");
    EXPECT_EQ(elements[2].shape, TouchShape::Rect);
    int pressed = 0;
    bool sawPause = false;
    for (std::size_t i = 3; i < elements.size(); ++i) {
        EXPECT_FALSE(elements[i].label.empty()) << elements[i].id;
        if (elements[i].pressed) {
            ++pressed;
            EXPECT_EQ(elements[i].id, "reload");
        }
        sawPause = sawPause || elements[i].id == "pause";
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(sawPause);

    ASSERT_TRUE(controls().SetButtonVisible("reload", false));
    Frame();
    EXPECT_EQ(controls().Elements().size(), elements.size() - 1);
    EXPECT_FALSE(Input::GetKey("R")) << "hiding a held button lets go of it";
}

}  // namespace
}  // namespace eng::test
