/*
 * Runs a complete UI screen frame by frame to check how overlay panels and the game canvas share
 * one pointer. A test feeds touch or mouse events into Input, opens panels through the current
 * HostChannel, steps the world, then reads the host's overlay state, the painter's items and the
 * clicks counted on a canvas button. Input and the current channel are reached through static
 * calls and so are shared between tests; OverlayScreen sets both up when built and clears them
 * when destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/DesktopHostChannel.h"
#include "platform/host/HostChannelSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/overlay/HostPanelsView.h"
#include "platform/overlay/ScreenOverlays.h"
#include "platform/overlay/TouchControlsView.h"
#include "platform/ui/Button.h"
#include "tests/ui/GameplayMouseProbe.h"
#include "tests/ui/UiTestScene.h"

namespace eng {
namespace {

constexpr Vec2 kScreen{1280, 720};
constexpr float kFrame = 0.02f;

// A whole-screen canvas button under the overlays, so that any pointer
// the canvas is given lands on it and shows up as a click.
struct OverlayScreen : uitest::Screen {
    // The base class is built first, so canvas and world are ready here. object must stay declared
    // before button, since members are initialised in declaration order.
    SceneObject* object = Box("Button", canvas, 0, 0, kScreen.x, kScreen.y);
    Button* button = object->AddComponent<Button>();
    ScreenOverlays& overlays = world.System<ScreenOverlays>();
    // Not owned: the installed HostChannel holds the object, so this pointer must not be used once
    // another channel takes its place.
    DesktopHostChannel* host = nullptr;
    int clicks = 0;

    OverlayScreen() : uitest::Screen(kScreen) {
        Input::Reset();
        Input::SetScreenSize(kScreen);
        world.System<InputSystem>();
        world.System<HostChannelSystem>();
        ui.readInput = true;
        button->onClick.AddListener([this] { ++clicks; });
        HostOptions options;
        options.kind = HostKind::Desktop;
        options.rewardSeconds = 5;
        auto channel = std::make_unique<DesktopHostChannel>(options);
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        host = channel.get();
        HostChannel::SetCurrent(std::move(channel));
    }
    // Clears the shared state, so that a finger, a mouse button or a channel left over from one
    // case can't reach the next.
    ~OverlayScreen() {
        HostChannel::SetCurrent(nullptr);
        Input::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // The close button's centre in the input layer's top-left pixels.
    static Vec2 CloseTopLeft() {
        const Vec2 c = HostPanelsView::CloseButtonRect(kScreen).center();
        // Turns the y axis over: a centre 700 above the bottom of the 720 high screen would be 20
        // below its top.
        return {c.x, kScreen.y - c.y};
    }
    // Opens the rewarded video and runs one frame, after which the tests can read its panel from
    // the painter. The ASSERT returns from this helper alone; the calling test goes on even when
    // it fails.
    void OpenVideo() {
        HostChannel::Current().Call("openVideo");
        Step();
        ASSERT_TRUE(host->overlay().fullScreen());
    }
};

enum class Pointer { Finger, Mouse };

// Feeds in the event and leaves the stepping to the test. The mouse is moved before its button
// goes down, so the press starts at the wanted point and not where the cursor last was.
void Press(Pointer p, Vec2 topLeft) {
    if (p == Pointer::Finger) {
        Input::TouchDown(4, topLeft);
    } else {
        Input::SetMousePosition(topLeft);
        Input::PressKey(KeyCode::Mouse0, InputSource::Mouse);
    }
}

void Release(Pointer p, Vec2 topLeft) {
    if (p == Pointer::Finger) {
        Input::TouchUp(4, topLeft);
    } else {
        Input::SetMousePosition(topLeft);
        Input::ReleaseKey(KeyCode::Mouse0, InputSource::Mouse);
    }
}

const char* Name(Pointer p) { return p == Pointer::Finger ? "finger" : "mouse"; }

// The fixture itself: with no panel up, a tap reaches the canvas.
TEST(ScreenOverlays, WithoutPanelsTheCanvasGetsThePointer) {
    for (Pointer p : {Pointer::Finger, Pointer::Mouse}) {
        OverlayScreen s;
        Press(p, OverlayScreen::CloseTopLeft());
        s.Step();
        Release(p, OverlayScreen::CloseTopLeft());
        s.Step(2);
        EXPECT_EQ(s.clicks, 1) << Name(p);
        EXPECT_FALSE(s.overlays.blockingCanvas());
        EXPECT_EQ(s.overlays.painter().Find("panel", OverlayItemKind::Rect), nullptr);
    }
}

TEST(ScreenOverlays, TapOnCloseClosesTheVideoAndNotTheCanvas) {
    for (Pointer p : {Pointer::Finger, Pointer::Mouse}) {
        SCOPED_TRACE(Name(p));
        OverlayScreen s;
        LogCapture log;
        s.OpenVideo();
        EXPECT_EQ(s.overlays.painter().Find("title", OverlayItemKind::Text)->text, "Rewarded video");

        Press(p, OverlayScreen::CloseTopLeft());
        s.Step();
        EXPECT_TRUE(s.overlays.closePressed());
        EXPECT_EQ(s.overlays.painter().Find("closeButton", OverlayItemKind::Rect)->color,
                  HostPanelsView::kCloseFillPressed);
        EXPECT_TRUE(s.host->overlay().fullScreen()) << "closes on release, not on press";

        Release(p, OverlayScreen::CloseTopLeft());
        s.Step();
        EXPECT_FALSE(s.host->overlay().fullScreen());
        EXPECT_TRUE(log.Contains("closed early, no reward"));
        EXPECT_EQ(s.overlays.painter().Find("panel", OverlayItemKind::Rect), nullptr);
        // Extra frames give a late click time to show up: the release that closed the panel must
        // not count as one on the canvas below.
        s.Step(3);
        EXPECT_EQ(s.clicks, 0);
        EXPECT_FALSE(s.overlays.blockingCanvas());

        // And the canvas has the pointer back afterwards.
        Press(p, {640, 360});
        s.Step();
        Release(p, {640, 360});
        s.Step(2);
        EXPECT_EQ(s.clicks, 1);
    }
}

TEST(ScreenOverlays, PressesOffTheCloseButtonDoNothing) {
    struct Case {
        const char* what;
        Vec2 press, release;
    };
    // A close needs both the press and the release on the button. Each case has at least one end
    // of the gesture in the middle of the screen, so the video has to stay open.
    const Vec2 close = OverlayScreen::CloseTopLeft();
    for (const Case& c : {Case{"tap in the middle", {640, 360}, {640, 360}},
                          Case{"slide off the button", close, {640, 360}},
                          Case{"slide onto the button", {640, 360}, close}}) {
        SCOPED_TRACE(c.what);
        OverlayScreen s;
        s.OpenVideo();
        Input::TouchDown(4, c.press);
        s.Step();
        Input::TouchMove(4, c.release);
        s.Step();
        Input::TouchUp(4, c.release);
        s.Step(2);
        EXPECT_TRUE(s.host->overlay().fullScreen());
        EXPECT_FALSE(s.overlays.closePressed());
        EXPECT_EQ(s.clicks, 0);
        EXPECT_TRUE(s.overlays.blockingCanvas());
    }
}

// The panel covers the game: a press on it, on its close button or not, is
// no shot, and the close button still closes it.
TEST(ScreenOverlays, PressesOnThePanelNeverReachGameplay) {
    struct Case {
        Pointer pointer;
        Vec2 at;
        bool closes;
    };
    const Vec2 close = OverlayScreen::CloseTopLeft();
    for (const Case& c : {Case{Pointer::Mouse, close, true}, Case{Pointer::Mouse, {640, 360}, false},
                          Case{Pointer::Finger, close, true}}) {
        SCOPED_TRACE(std::string(Name(c.pointer)) + (c.closes ? " on close" : " in the middle"));
        OverlayScreen s;
        LogCapture log;
        s.OpenVideo();
        // The probe joins once the panel is up, so anything it counts would be input that got past
        // the panel.
        auto* probe = s.world.CreateObject("Gun")->AddComponent<uitest::GameplayMouseProbe>();
        Press(c.pointer, c.at);
        s.Step(2);
        Release(c.pointer, c.at);
        s.Step(2);
        EXPECT_EQ(s.host->overlay().fullScreen().has_value(), !c.closes);
        EXPECT_EQ(probe->downs + probe->heldFrames + probe->ups, 0);
        EXPECT_EQ(s.clicks, 0);
    }
}

// A finger still down when the panel ends by itself keeps the canvas out
// until it is lifted, so lifting it is no click on the game.
TEST(ScreenOverlays, PanelEndingUnderAFingerDoesNotClickTheCanvas) {
    OverlayScreen s;
    LogCapture log;
    HostChannel::Current().Call("openInsert", {int32_t{1}});
    s.Step();
    ASSERT_TRUE(s.host->overlay().fullScreen());
    Input::TouchDown(4, {640, 360});
    s.Step();
    // 3 / 0.02 gives 150 frames; the two extra ones leave room for rounding in the division and
    // the truncating cast.
    s.Step(static_cast<int>(3.0f / kFrame) + 2);  // the interstitial's three seconds run out
    EXPECT_FALSE(s.host->overlay().fullScreen());
    // No panel is left at this point, so it is the held finger that still blocks the canvas.
    EXPECT_TRUE(s.overlays.blockingCanvas());
    Input::TouchUp(4, {640, 360});
    s.Step(3);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_FALSE(s.overlays.blockingCanvas());
}

// A mouse press on the game that is under way when a panel comes up is let
// go off-screen, so releasing the button later is no click on the game.
TEST(ScreenOverlays, CanvasPressUnderWayWhenAPanelComesUpIsDropped) {
    OverlayScreen s;
    Press(Pointer::Mouse, {640, 360});
    // The canvas has to see the press in this frame, before the panel exists; otherwise there
    // would be nothing under way to drop.
    s.Step();
    HostChannel::Current().Call("openInsert", {int32_t{0}});
    s.Step();
    Release(Pointer::Mouse, {640, 360});
    s.Step();
    Input::TouchDown(4, OverlayScreen::CloseTopLeft());
    s.Step();
    Input::TouchUp(4, OverlayScreen::CloseTopLeft());
    s.Step(3);
    EXPECT_FALSE(s.host->overlay().fullScreen());
    EXPECT_FALSE(s.overlays.blockingCanvas());
    EXPECT_EQ(s.clicks, 0);
}

// The countdown in the draw list follows the host's clock, and the video
// that runs out earns its reward.
TEST(ScreenOverlays, CountdownFollowsTheHost) {
    OverlayScreen s;
    LogCapture log;
    s.OpenVideo();
    EXPECT_EQ(s.overlays.painter().Find("countdown", OverlayItemKind::Text)->text, "Reward in 5 s");
    // About 125 frames leave roughly 2.5 of the 5 seconds, and the text then reads 3, not 2.
    s.Step(static_cast<int>(2.5f / kFrame));
    EXPECT_EQ(s.overlays.painter().Find("countdown", OverlayItemKind::Text)->text, "Reward in 3 s");
    // The second half plus two frames carries the clock past five seconds, so the video ends by
    // itself, with no tap on close.
    s.Step(static_cast<int>(2.5f / kFrame) + 2);
    EXPECT_FALSE(s.host->overlay().fullScreen());
    EXPECT_TRUE(log.Contains("rewarded video finished"));
    EXPECT_EQ(s.overlays.painter().Find("countdown", OverlayItemKind::Text), nullptr);
}

TEST(ScreenOverlays, TouchControlsDrawnWhenOnAndBeneathThePanels) {
    OverlayScreen s;
    s.Step();
    EXPECT_EQ(s.overlays.painter().Find("stick", OverlayItemKind::Disc), nullptr) << "off until turned on";

    Input::touchControls().SetEnabled(true);
    const TouchControls::Button* jump = Input::touchControls().FindButton("jump");
    Input::TouchDown(2, jump->center);
    s.Step();
    const OverlayPainter& painter = s.overlays.painter();
    ASSERT_NE(painter.Find("stick", OverlayItemKind::Disc), nullptr);
    EXPECT_EQ(painter.Find("jump", OverlayItemKind::Disc)->color, TouchControlsView::kButtonFillPressed);
    Input::TouchUp(2, jump->center);
    s.Step();

    // Banner and video are open together, so that one item list holds the controls and both
    // panels.
    HostChannel::Current().Call("openBanner");
    s.OpenVideo();
    const auto& items = s.overlays.painter().items();
    // Gives an item's place in the drawing order, where later items lie over earlier ones. An
    // absent id gives -1, so a missing banner, panel or close button fails the comparisons below.
    const auto index = [&](std::string_view id) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].id == id) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(index("pause"), index("banner"));
    EXPECT_LT(index("banner"), index("panel"));
    EXPECT_LT(index("panel"), index("closeButton"));
}

// Another host (none, scripted) shows no panels and leaves the pointer alone.
TEST(ScreenOverlays, OtherHostsShowNothing) {
    OverlayScreen s;
    HostChannel::SetCurrent(HostChannel::Create(HostKind::None));
    // The desktop channel has just been replaced, so the fixture's pointer to it is cleared.
    s.host = nullptr;
    HostChannel::Current().Call("openVideo");
    Input::TouchDown(4, OverlayScreen::CloseTopLeft());
    s.Step();
    Input::TouchUp(4, OverlayScreen::CloseTopLeft());
    s.Step(2);
    EXPECT_EQ(s.clicks, 1);
    // An empty list also means no touch controls, which stay off until they are turned on.
    EXPECT_TRUE(s.overlays.drawList().quads().empty());
}

}  // namespace
}  // namespace eng
