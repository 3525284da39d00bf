/*
 * Drives the on-screen controls with touches and reads the outcome as ordinary keys and axes. A
 * finger that goes down on the stick, a button or the look area keeps feeding that control until
 * it lifts or the controls are hidden, wherever it slides. Tests step Frame() between a touch and
 * the key or axis they read. Screen y grows downward, so an upward drag has a negative y but gives
 * a positive axis value. The later tests check the layout against screen sizes and margins, and
 * the list of elements to draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/TouchControls.h"
#include "tests/input/InputFixture.h"

namespace eng::test {
namespace {

class TouchControlsTest : public InputTest {
protected:
    // The base SetUp runs first, then the screen size is fixed, so that pixel positions such as
    // {900, 200} fall in the right half, away from the stick.
    void SetUp() override {
        InputTest::SetUp();
        Input::SetScreenSize({1280, 720});
        controls().SetEnabled(true);
    }
    // This is Input's own instance, not a copy, so a change made through it affects what Input
    // reports.
    static TouchControls& controls() { return Input::touchControls(); }
    // The centre is looked up on each call because the layout moves with the screen size and
    // margins. The id must name an existing button, since the result is dereferenced at once.
    static Vec2 ButtonAt(const char* id) { return controls().FindButton(id)->center; }
    // Turns an offset measured in stick radii into screen pixels: {0.5, 0} is halfway to the right
    // rim and {0, -3} is three radii above the centre.
    static Vec2 Stick(Vec2 offsetInRadii) {
        return controls().stickCenter() + offsetInRadii * controls().stickRadius();
    }
};

TEST_F(TouchControlsTest, StickFeedsMovementAxesUnsmoothed) {
    // Half a radius must read as 0.5 after a single frame; a smoothed axis would still be on its
    // way there.
    Input::TouchDown(0, Stick({0.5f, 0}));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.0f, 1e-5);
    // Up the screen is forward; past the rim the value stays at length 1.
    Input::TouchMove(0, Stick({0, -3}));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5);
    // The offset {-1, 1} has length 1.414, past the rim, so it is cut to length 1 and each part
    // becomes 0.7071. Down the screen is backward, which makes Vertical negative.
    Input::TouchMove(0, Stick({-1, 1}));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.70710678f, 1e-4);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.70710678f, 1e-4);
    Input::TouchUp(0, Stick({-1, 1}));
    Frame();
    // Compared exactly: lifting the finger puts the axis at zero at once, with no glide back.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsTest, LookAreaFeedsMouseAxesForTheFrameOfTheMotion) {
    const Vec2 start{900, 200};
    Input::TouchDown(1, start);
    Frame();
    // Putting the finger down sets the starting point and is not motion in itself.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    Input::TouchMove(1, start + Vec2{10, 0});
    // Positions are absolute, so the frame's motion is the whole way from start, 30 across and 20
    // up, and not the sum 10 + 30.
    Input::TouchMove(1, start + Vec2{30, -20});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 30 * controls().lookSensitivity, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), 20 * controls().lookSensitivity, 1e-5) << "dragging up looks up";
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a resting finger does not turn";
    // The lift carries a last position 10 pixels further on, and that motion still counts although
    // the finger is gone.
    Input::TouchUp(1, start + Vec2{40, -20});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 10 * controls().lookSensitivity, 1e-5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, TapShorterThanAFrameIsDownAndUp) {
    // Both calls come before one Frame(). Comparing the held state from frame to frame would miss
    // the tap, so the press and the release have to be kept as separate marks.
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
    // The move covers 50 pixels and the lift is at the same place, so it adds nothing to Mouse X.
    // If finger 3 had taken the stick, Vertical would have dropped to 0.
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
    // A key is down while at least one source holds it. The mouse has it first, so the finger's
    // press adds no down edge, and the finger's lift gives no up edge.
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
    // An id that no button has is refused with false.
    EXPECT_FALSE(controls().SetButtonKey("dance", KeyCode::J));
    Input::TouchDown(0, ButtonAt("jump"));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J));
    // Space is the default key of "jump"; the new binding replaces it and is not added to it.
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

// Put away (a menu is up), the controls let go of what the fingers hold and
// take no new finger; shown again, a new touch works at once.
TEST_F(TouchControlsTest, HiddenControlsLetGoAndTakeNoFinger) {
    Input::TouchDown(0, ButtonAt("use"));
    Input::TouchDown(1, Stick({1, 0}));
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::E));
    controls().SetShown(false);
    // active() changes at once, while the held key and axis are checked after the next Frame().
    EXPECT_FALSE(controls().active());
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Input::TouchDown(2, ButtonAt("jump"));
    // Finger 1 held the stick before the controls were hidden. It is still down, but its moves no
    // longer reach the stick.
    Input::TouchMove(1, Stick({0, -1}));
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 3);  // still touches, for the menu's buttons
    EXPECT_FALSE(controls().FindButton("jump")->pressed);

    controls().SetShown(true);
    // Finger 2 went down while the controls were hidden and so holds no button. It lifts first,
    // and finger 3 makes the new press.
    Input::TouchUp(2, ButtonAt("jump"));
    Input::TouchDown(3, ButtonAt("jump"));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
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
        // One finger number serves all rows, so each round has to end with a lift and a Frame()
        // before the next press.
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
// Every control inside the safe area (the whole screen without margins), in
// the right half for the buttons, none on another.
TEST_F(TouchControlsTest, LayoutFitsPhonesBothWaysInsideTheirSafeArea) {
    struct Case {
        Vec2 screen;
        SafeAreaInsets insets;
    } cases[] = {
        {{1280, 720}, {}},
        {{2400, 1080}, {}},
        {{720, 1280}, {}},
        {{1024, 768}, {}},
        {{2400, 1080}, {120, 0, 40, 60}},   // a notch on the left, a gesture bar at the bottom
        {{2400, 1080}, {40, 0, 120, 60}},   // turned the other way
        {{1080, 2400}, {0, 120, 0, 60}},    // upright
        {{2048, 1536}, {0, 48, 0, 40}},     // a tablet's status bar
    };
    for (const Case& c : cases) {
        const Vec2 screen = c.screen;
        const SafeAreaInsets& in = c.insets;
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " margins " << in.left << "," << in.top
                                        << "," << in.right << "," << in.bottom);
        // The margins are set while the previous row's screen still applies, so SetScreenSize has
        // to judge them and lay out the controls again for the new size.
        Input::SetSafeArea(in);
        Input::SetScreenSize(screen);
        EXPECT_EQ(Input::safeArea(), in);
        const float left = in.left, right = screen.x - in.right, top = in.top, bottom = screen.y - in.bottom;
        const auto& buttons = controls().buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto& b = buttons[i];
            const Vec2 half = b.size * 0.5f;
            // The middle is that of the full screen, not of the safe area: at 2400 wide with a
            // left margin of 120 it stays at 1200.
            EXPECT_GE(b.center.x - half.x, screen.x * 0.5f) << b.id;
            EXPECT_LE(b.center.x + half.x, right) << b.id;
            EXPECT_GE(b.center.y - half.y, top) << b.id;
            EXPECT_LE(b.center.y + half.y, bottom) << b.id;
            // Starting at i + 1 checks each pair once. Centres must be more than 1.15 times the
            // summed radii apart, so two buttons of radius 50 need over 115 pixels.
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_GT(glm::length(b.center - buttons[j].center), (b.radius + buttons[j].radius) * 1.15f)
                    << b.id << " / " << buttons[j].id;
        }
        const Vec2 sc = controls().stickCenter();
        const float r = controls().stickRadius();
        EXPECT_GE(sc.x - r, left);
        EXPECT_LE(sc.y + r, bottom);
        // Leaves 0.6 of a radius free between the stick's rim and the middle, where the buttons'
        // half begins.
        EXPECT_LE(sc.x + r * 1.6f, screen.x * 0.5f);
    }
}

// Margins a host got wrong (not numbers, negative, or leaving less than half
// the screen) are dropped: the controls use the whole screen.
TEST_F(TouchControlsTest, UnusableSafeAreaMarginsAreDropped) {
    Input::SetScreenSize({1280, 720});
    Input::SetSafeArea({});
    const Vec2 jump = ButtonAt("jump");
    // On 1280 by 720, the margins 400 and 300 leave 580 of the width, under the half of 640, and
    // 200 twice leaves 320 of the height, under 360. One bad margin drops the whole set.
    for (SafeAreaInsets bad : {SafeAreaInsets{-10, 0, 0, 0}, SafeAreaInsets{NAN, 0, 0, 0},
                               SafeAreaInsets{0, 0, INFINITY, 0}, SafeAreaInsets{400, 0, 300, 0},
                               SafeAreaInsets{0, 200, 0, 200}}) {
        Input::SetSafeArea(bad);
        EXPECT_EQ(Input::safeArea(), SafeAreaInsets{});
        EXPECT_EQ(ButtonAt("jump"), jump);
    }
    // The same margins on a screen that has room for them are kept.
    Input::SetSafeArea({400, 0, 300, 0});
    EXPECT_EQ(Input::safeArea(), SafeAreaInsets{});
    // The refused margins are remembered and judged again for the new size: 2400 - 700 leaves
    // 1700, more than half, so they now apply.
    Input::SetScreenSize({2400, 1080});
    EXPECT_EQ(Input::safeArea(), (SafeAreaInsets{400, 0, 300, 0}));
}

TEST_F(TouchControlsTest, ElementsDescribeWhatToDraw) {
    Input::TouchDown(0, Stick({0.5f, 0}));
    Input::TouchDown(1, ButtonAt("reload"));
    Frame();
    const auto elements = controls().Elements();
    // The fixed indices below need three entries: stick, knob and look area come first, in that
    // order, and the buttons start at index 3.
    ASSERT_GE(elements.size(), 3u);
    EXPECT_EQ(elements[0].id, "stick");
    EXPECT_TRUE(elements[0].pressed);
    EXPECT_EQ(elements[1].id, "stickKnob");
    // The knob is drawn where the finger is, half a radius right of the centre.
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

    // Finger 1 still rests on "reload" here, so hiding the button has to release R without any
    // lift.
    ASSERT_TRUE(controls().SetButtonVisible("reload", false));
    Frame();
    // A hidden button leaves the list altogether and is not kept as an entry marked hidden;
    // elements still holds the count from before.
    EXPECT_EQ(controls().Elements().size(), elements.size() - 1);
    EXPECT_FALSE(Input::GetKey("R")) << "hiding a held button lets go of it";
}

}  // namespace
}  // namespace eng::test
