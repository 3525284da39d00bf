/*
 * Checks what HostPanelsView draws for a given HostOverlay state by recording the items in an
 * OverlayPainter and finding them by id and kind, without a window. An item's place in the list is
 * its paint order. Panel rectangles have their origin at the bottom left with y upward, while the
 * touch controls count y down from the top, so a point passed from one to the other has its y
 * flipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/host/HostOverlay.h"
#include "platform/input/TouchControls.h"
#include "platform/overlay/HostPanelsView.h"
#include "platform/overlay/OverlayPainter.h"
#include "platform/overlay/TouchControlsView.h"

namespace eng {
namespace {

// A lower index means painted earlier, so beneath. A box and its label can share an id, in which
// case the first of them counts.
int IndexOf(const OverlayPainter& p, std::string_view id) {
    for (size_t i = 0; i < p.items().size(); ++i)
        if (p.items()[i].id == id) return static_cast<int>(i);
    return -1;
}

TEST(HostPanelsView, CountdownShowsWholeSecondsRoundedUp) {
    struct Case {
        HostPanelKind kind;
        float secondsLeft;
        const char* text;
    };
    // Rounding up keeps a second on show until it is used up: 4.01 gives 5 and 0.2 gives 1. An
    // excess as small as 0.00001 is dropped, or frame-time error would show 5 at the four-second
    // mark. Negative and NaN times both read as 0.
    for (const Case& c : {Case{HostPanelKind::RewardedVideo, 5.0f, "Reward in 5 s"},
                          Case{HostPanelKind::RewardedVideo, 4.01f, "Reward in 5 s"},
                          Case{HostPanelKind::RewardedVideo, 4.0f + 1e-5f, "Reward in 4 s"},  // frame-time rounding
                          Case{HostPanelKind::RewardedVideo, 0.2f, "Reward in 1 s"},
                          Case{HostPanelKind::RewardedVideo, 0.0f, "Reward in 0 s"},
                          Case{HostPanelKind::RewardedVideo, NAN, "Reward in 0 s"},
                          Case{HostPanelKind::RewardedVideo, -3.0f, "Reward in 0 s"},
                          Case{HostPanelKind::Interstitial, 3.0f, "Closes in 3 s"},
                          Case{HostPanelKind::Interstitial, 2.5f, "Closes in 3 s"}}) {
        HostPanel panel{c.kind, 0, "", c.secondsLeft, true};
        EXPECT_EQ(HostPanelsView::CountdownText(panel), c.text) << c.secondsLeft;
    }
}

// The full-screen panel covers the screen, names what it is, counts down
// with the overlay and offers the close button; the banner stays beneath
// it and a notice above it.
TEST(HostPanelsView, FullScreenPanelsOverTheBannerUnderTheTip) {
    struct Case {
        bool rewarded;
        const char* title;
    };
    const Vec2 screen{1280, 720};
    for (const Case& c : {Case{true, "Rewarded video"}, Case{false, "Advertisement"}}) {
        SCOPED_TRACE(c.title);
        HostOverlay overlay;
        overlay.SetBanner(true);
        ASSERT_TRUE(c.rewarded ? overlay.ShowRewardedVideo(5) : overlay.ShowInterstitial(2, 3));
        overlay.ShowTip("Saved", 2);
        // After 1.5 seconds the video has 5 - 1.5 = 3.5 left and shows 4; the interstitial has 3 -
        // 1.5 = 1.5 left and shows 2. The tip was given 2 seconds, so it still has 0.5 to go and
        // must be drawn.
        overlay.Update(1.5f);

        OverlayPainter painter;
        HostPanelsView::Draw(overlay, screen, false, painter);
        const OverlayItem* panel = painter.Find("panel", OverlayItemKind::Rect);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->rect, (UiRect{{0, 0}, screen}));
        EXPECT_EQ(panel->color, HostPanelsView::kPanel);
        EXPECT_EQ(painter.Find("title", OverlayItemKind::Text)->text, c.title);
        EXPECT_EQ(painter.Find("countdown", OverlayItemKind::Text)->text,
                  c.rewarded ? "Reward in 4 s" : "Closes in 2 s");
        const OverlayItem* close = painter.Find("closeButton", OverlayItemKind::Rect);
        EXPECT_EQ(close->rect, HostPanelsView::CloseButtonRect(screen));
        EXPECT_EQ(close->color, HostPanelsView::kCloseFill);
        EXPECT_EQ(painter.Find("closeButton", OverlayItemKind::Text)->text, "X  Close");
        // Only the interstitial is opened with a placement number, the 2 passed to
        // ShowInterstitial above, and its note repeats it.
        if (!c.rewarded) {
            EXPECT_EQ(painter.Find("note", OverlayItemKind::Text)->text, "Placement 2");
        }

        EXPECT_LT(IndexOf(painter, "banner"), IndexOf(painter, "panel"));
        EXPECT_LT(IndexOf(painter, "closeButton"), IndexOf(painter, "tip"));
        EXPECT_EQ(painter.Find("tip", OverlayItemKind::Text)->text, "Saved");

        // The overlay state is unchanged and only the pressed flag differs, so the new colour must
        // come from that flag.
        OverlayPainter pressed;
        HostPanelsView::Draw(overlay, screen, true, pressed);
        EXPECT_EQ(pressed.Find("closeButton", OverlayItemKind::Rect)->color, HostPanelsView::kCloseFillPressed);
    }
}

TEST(HostPanelsView, BannerAlongTheBottomAndTipAboveIt) {
    const Vec2 screen{1280, 720};
    HostOverlay overlay;
    overlay.SetBanner(true);
    overlay.SetNative(true);
    // The long text tries the width cap: on this screen the toast may grow to 0.9 * 1280 = 1152
    // pixels and no further.
    overlay.ShowTip("A much longer notice that the toast grows to hold", 2);
    OverlayPainter painter;
    HostPanelsView::Draw(overlay, screen, false, painter);

    const OverlayItem* banner = painter.Find("banner", OverlayItemKind::Rect);
    // The banner starts at y 0, the bottom edge here, and runs the full width.
    EXPECT_EQ(banner->rect, (UiRect{{0, 0}, {screen.x, HostPanelsView::BannerHeight(screen)}}));
    EXPECT_EQ(painter.Find("banner", OverlayItemKind::Text)->text, "Advertisement banner");
    // Find gives null for an item that wasn't drawn. Without a full-screen panel there must be no
    // close button either.
    EXPECT_EQ(painter.Find("panel", OverlayItemKind::Rect), nullptr);
    EXPECT_EQ(painter.Find("closeButton", OverlayItemKind::Rect), nullptr);

    const OverlayItem* native = painter.Find("native", OverlayItemKind::Rect);
    EXPECT_NEAR(native->rect.center().x, screen.x / 2, 0.5f);
    // With y upward, this puts the whole native box in the upper half, away from the banner and
    // the toast.
    EXPECT_GT(native->rect.min.y, screen.y / 2);

    const OverlayItem* toast = painter.Find("tip", OverlayItemKind::Rect);
    EXPECT_GT(toast->rect.min.y, banner->rect.max.y);
    EXPECT_NEAR(toast->rect.center().x, screen.x / 2, 0.5f);
    EXPECT_LE(toast->rect.width(), screen.x * 0.9f + 0.01f);

    // Banner gone: the toast comes down to the bottom margin.
    overlay.SetBanner(false);
    // A second painter is needed because toast still points into the first one's items, and its
    // old position is compared below.
    OverlayPainter lower;
    HostPanelsView::Draw(overlay, screen, false, lower);
    EXPECT_LT(lower.Find("tip", OverlayItemKind::Rect)->rect.min.y, toast->rect.min.y);
    EXPECT_EQ(lower.Find("banner", OverlayItemKind::Rect), nullptr);
}

// On a small screen the toast would sit on the Run button; it rises above
// every control it meets and stays where it was when none is in the way.
TEST(HostPanelsView, TipRisesClearOfTheOnScreenControls) {
    // The sizes cover a small screen, a common one, a wide one and a portrait one, since the
    // controls are laid out anew for each.
    for (Vec2 screen : {Vec2{640, 480}, Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        TouchControls controls;
        controls.Layout(screen);
        controls.SetEnabled(true);
        OverlayPainter painter;
        TouchControlsView::Draw(controls, screen, painter);
        std::vector<UiRect> rects;
        // The drawn controls become the obstacles handed to Draw. The "look" item is left out, so
        // the toast is free to overlap it.
        for (const OverlayItem& item : painter.items())
            if (item.id != "look") rects.push_back(item.rect);
        HostOverlay overlay;
        overlay.ShowTip("\u5f00\u542f\u65e0\u654c,30S\u540e\u5931\u6548 and a long line after it", 2);
        HostPanelsView::Draw(overlay, screen, false, painter, rects);
        OverlayPainter alone;
        // The same overlay drawn without obstacles gives the toast's usual place, the baseline for
        // judging whether it had to move.
        HostPanelsView::Draw(overlay, screen, false, alone);

        const UiRect toast = painter.Find("tip", OverlayItemKind::Rect)->rect;
        // Rising above the controls must not push the toast past the top edge.
        EXPECT_LE(toast.max.y, screen.y);
        bool wasCovering = false;
        for (const UiRect& r : rects) {
            // Two rectangles overlap only if their ranges cross on both axes. The strict
            // comparisons let edges touch.
            EXPECT_FALSE(r.min.x < toast.max.x && toast.min.x < r.max.x && r.min.y < toast.max.y &&
                         toast.min.y < r.max.y);
            const UiRect before = alone.Find("tip", OverlayItemKind::Rect)->rect;
            wasCovering = wasCovering || (r.min.x < before.max.x && before.min.x < r.max.x &&
                                          r.min.y < before.max.y && before.min.y < r.max.y);
        }
        // At 640 wide the usual place must collide with a control; otherwise the test could pass
        // without the toast ever having to rise.
        if (screen.x == 640) {
            EXPECT_TRUE(wasCovering) << "the case this is about";
        }
        if (!wasCovering) {
            // With no collision the two rectangles must be equal, so passing obstacles alone
            // doesn't shift the toast.
            EXPECT_EQ(toast, alone.Find("tip", OverlayItemKind::Rect)->rect);
        }
    }
}

// A tap on the close button must not also work a touch control beneath.
TEST(HostPanelsView, CloseButtonIsClearOfTheTouchControls) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{800, 600}, Vec2{2400, 1080}, Vec2{320, 240}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        TouchControls controls;
        controls.Layout(screen);
        controls.SetEnabled(true);
        const UiRect close = HostPanelsView::CloseButtonRect(screen);
        EXPECT_GE(close.min.x, 0);
        EXPECT_LE(close.max.y, screen.y);
        // The button has to stay entirely in the left half of the screen.
        EXPECT_LT(close.max.x, screen.x * 0.5f);
        // Its corners and centre, in the controls' top-left pixels.
        for (Vec2 p : {close.center(), close.min, close.max, Vec2{close.max.x, close.min.y}}) {
            // Flips y for the controls: on a 720-pixel-high screen, a point 700 above the bottom
            // is 20 below the top.
            const Vec2 top{p.x, screen.y - p.y};
            controls.OnTouchDown(7, top);
            // The drag matters because a stick or look control may show nothing on a mere touch.
            // Moving 30 pixels each way would bring out a reaction in the checks below.
            controls.OnTouchMove(7, top + Vec2{30, 30});
            EXPECT_TRUE(controls.HeldKeys().empty());
            EXPECT_EQ(controls.stick(), Vec2(0, 0));
            EXPECT_EQ(controls.TakeLook(), Vec2(0, 0));
            // Lifts the finger so that the next point starts as a new touch under the same id.
            controls.OnTouchUp(7, top);
        }
    }
}

}  // namespace
}  // namespace eng
