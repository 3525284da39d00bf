/*
 * Checks how canvases turn a hierarchy of elements into pixel rectangles, quads to draw and
 * pointer hits. The tests build elements in a Screen of their own, with the origin at the bottom
 * left and y pointing up. Layout is read through RectTransform and follows changes at once, while
 * the quads are a snapshot: BuildDrawList has to run again after a change before they are read.
 * Quads are listed from back to front, and HitTest returns the frontmost element that accepts the
 * pointer, so drawing and hit order are checked together.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"
#include "tests/ui/UiTestScene.h"

namespace eng {
namespace {

using uitest::Screen;

// Stretching has to pass through two levels: Fill has no margins of its own, so it must end up
// with exactly Inner's rectangle.
TEST(CanvasLayout, NestedStretchFollowsTheScreenAtTwoSizes) {
    struct Case {
        Vec2 screen;
        float scale;  // canvas units to pixels at a 1280 x 720 reference, matching height
    };
    for (const Case c : {Case{{1280, 720}, 1.0f}, Case{{1920, 1080}, 1.5f}}) {
        Screen s(c.screen);
        auto* canvas = s.canvas->GetComponent<Canvas>();
        canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {1280, 720};
        // At 1 only the height sets the scale, so 1080 / 720 gives 1.5.
        canvas->matchWidthOrHeight = 1;
        SceneObject* panel = s.Stretched("Panel", s.canvas);
        SceneObject* inner = s.Stretched("Inner", panel, {20, 10}, {20, 10});
        SceneObject* fill = s.Stretched("Fill", inner);
        const UiRect got = fill->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_EQ(panel->GetComponent<RectTransform>()->ScreenRect(), (UiRect{{0, 0}, c.screen}));
        // Margins are in canvas units and scale with the screen: at 1920 x 1080 the 20 and 10
        // become 30 and 15 pixels, giving (30, 15) to (1890, 1065).
        EXPECT_EQ(got, (UiRect{Vec2(20, 10) * c.scale, c.screen - Vec2(20, 10) * c.scale})) << c.screen.x;
        // The size stays in canvas units, so it is 1240 x 700 on both screens.
        EXPECT_EQ(fill->GetComponent<RectTransform>()->size(), c.screen / c.scale - Vec2(40, 20));
    }
}

// With a notch and a bar the canvas fills only the safe area: a stretched
// panel is the safe rectangle, a corner element keeps its margin from the
// safe edges, the scale follows the safe size, and a tap finds the element
// where it is drawn. The margins are in the input layer's pixels and scale to
// the canvas's screen (a window's drawable can have more pixels).
TEST(CanvasLayout, TheCanvasFillsTheSafeAreaOnly) {
    struct Case {
        Vec2 inputScreen, uiScreen;
        UiRect safe;  // expected, in the canvas's pixels, y up
    } cases[] = {
        {{2400, 1080}, {2400, 1080}, {{120, 60}, {2360, 1080}}},
        {{1200, 540}, {2400, 1080}, {{120, 60}, {2360, 1080}}},  // drawable pixels twice the window's
    };
    for (const Case& c : cases) {
        // The input layer is global, so each case starts from a clean state and the last one is
        // cleared after the loop.
        Input::Reset();
        Input::SetScreenSize(c.inputScreen);
        // Input pixels per canvas pixel: 1 in the first case and 1200 / 2400 = 0.5 in the second.
        const float k = c.inputScreen.x / c.uiScreen.x;
        // The margins run left, top, right, bottom. In the second case they are 60, 0, 20 and 30
        // input pixels, which must come out as 120, 0, 40 and 60 on the canvas.
        Input::SetSafeArea({120 * k, 0, 40 * k, 60 * k});
        Screen s(c.uiScreen);
        auto* canvas = s.canvas->GetComponent<Canvas>();
        canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {1280, 720};
        canvas->matchWidthOrHeight = 1;
        SceneObject* panel = s.Stretched("Panel", s.canvas);
        EXPECT_EQ(panel->GetComponent<RectTransform>()->ScreenRect(), c.safe);
        // The safe height is 1080 - 60 = 1020, so the scale is about 1.417 and not the 1.5 of the
        // full screen.
        const float scale = c.safe.height() / 720;

        SceneObject* corner = s.Box("Corner", s.canvas, 0, 0, 100, 50);
        auto* rt = corner->GetComponent<RectTransform>();
        // With anchors and pivot all at the upper right, the position is the offset between the
        // two upper right corners, so negative values move the element inwards.
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
        rt->anchoredPosition = {-10, -10};
        const UiRect r = rt->ScreenRect();
        // The margin of 10 units is about 14.17 pixels, which puts the right edge near 2345.83.
        EXPECT_NEAR(r.max.x, c.safe.max.x - 10 * scale, 0.01f);
        EXPECT_NEAR(r.max.y, c.safe.max.y - 10 * scale, 0.01f);
        EXPECT_NEAR(r.width(), 100 * scale, 0.01f);
        EXPECT_EQ(s.ui.HitTest(r.center()), corner);
    }
    Input::Reset();
}

TEST(CanvasLayout, ScaleAndScreenPositionRoundTrip) {
    Screen s;
    SceneObject* panel = s.Box("Panel", s.canvas, 100, 100, 200, 200, false);
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});  // about its lower-left pivot
    SceneObject* child = s.Box("Child", panel, 20, 20, 40, 40);
    // The child inherits the panel's scale: its offset of 20 becomes 10 pixels and its size of 40
    // becomes 20, so it runs from 110 to 130.
    EXPECT_EQ(child->GetComponent<RectTransform>()->ScreenRect(), (UiRect{{110, 110}, {130, 130}}));
    auto* rt = child->GetComponent<RectTransform>();
    rt->SetScreenPosition({150, 160});
    EXPECT_EQ(rt->ScreenPosition(), Vec2(150, 160));
    // Setting a screen position undoes the parent's offset and scale: (150 - 100) / 0.5 = 100 and
    // (160 - 100) / 0.5 = 120.
    EXPECT_EQ(rt->anchoredPosition, Vec2(100, 120));
}

TEST(CanvasDraw, OrderAlphaAndVisibilityFollowTheHierarchy) {
    Screen s;
    SceneObject* back = s.Box("Back", s.canvas, 0, 0, 100, 100);
    SceneObject* front = s.Box("Front", back, 10, 10, 50, 50);
    SceneObject* hidden = s.Box("Hidden", s.canvas, 0, 0, 10, 10);
    SceneObject* faded = s.Box("Faded", s.canvas, 200, 0, 10, 10);
    hidden->SetActive(false);
    faded->AddComponent<CanvasGroup>()->alpha = 0.25f;
    faded->GetComponent<Image>()->color = Color(1, 0, 0, 0.5f);
    s.ui.BuildDrawList();
    const auto& quads = s.ui.drawList().quads();
    // Four boxes give three quads because the inactive one adds none. This must be an ASSERT, as
    // the lines below index the list.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].source, back);
    EXPECT_EQ(quads[1].source, front);
    EXPECT_EQ(quads[2].source, faded);
    // The group's alpha multiplies the image's own: 0.25 x 0.5 = 0.125.
    EXPECT_FLOAT_EQ(quads[2].color.a, 0.125f);
    EXPECT_EQ(s.ui.HitTest({20, 20}), front);
    // Hidden also covers this point and comes after Back in the canvas, so it would take the hit
    // if inactive elements still counted.
    EXPECT_EQ(s.ui.HitTest({5, 5}), back);
    EXPECT_EQ(s.ui.HitTest({500, 500}), nullptr);
}

TEST(CanvasDraw, CanvasesDrawBySortingOrderAndNestedCanvasesWithTheirParent) {
    Screen s;
    SceneObject* top = s.world.CreateObject("Top");
    // OnTop is created before Below but must be drawn after it, so the sorting order decides here
    // and not the order of creation.
    top->AddComponent<Canvas>()->sortingOrder = 5;
    SceneObject* onTop = s.Box("OnTop", top, 0, 0, 10, 10);
    SceneObject* below = s.Box("Below", s.canvas, 0, 0, 10, 10);
    SceneObject* nested = s.Box("Nested", below, 0, 0, 5, 5);
    nested->AddComponent<Canvas>();
    s.ui.BuildDrawList();
    const auto& quads = s.ui.drawList().quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].source, below);
    // The nested canvas sets no order of its own and is drawn right after its parent element,
    // still below the canvas with order 5.
    EXPECT_EQ(quads[1].source, nested);
    EXPECT_EQ(quads[2].source, onTop);
    EXPECT_EQ(s.ui.HitTest({2, 2}), onTop);
}

TEST(CanvasDraw, GroupThatDoesNotBlockLetsThePointerThrough) {
    Screen s;
    SceneObject* under = s.Box("Under", s.canvas, 0, 0, 100, 100);
    SceneObject* over = s.Box("Over", s.canvas, 0, 0, 100, 100);
    EXPECT_EQ(s.ui.HitTest({50, 50}), over);
    auto* group = over->AddComponent<CanvasGroup>();
    // The group and the image can each let the pointer through. Disabling the group component
    // cancels its effect, so Over is hit again until its image stops being a target.
    group->blocksRaycasts = false;
    EXPECT_EQ(s.ui.HitTest({50, 50}), under);
    group->SetEnabled(false);
    EXPECT_EQ(s.ui.HitTest({50, 50}), over);
    over->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(s.ui.HitTest({50, 50}), under);
}

TEST(CanvasImage, NativeSizeAndNineSlice) {
    Screen s;
    SceneObject* o = s.Box("Frame", s.canvas, 0, 0, 10, 10);
    auto* img = o->GetComponent<Image>();
    img->sprite = Sprite::Load("UISprite");
    ASSERT_TRUE(img->sprite);
    img->SetNativeSize();
    EXPECT_EQ(o->GetComponent<RectTransform>()->size(), Vec2(32, 32));
    // The box is made larger than the 32 x 32 sprite in both directions, leaving room for the
    // corners, edges and middle as nine separate quads.
    o->GetComponent<RectTransform>()->SetSize({200, 50});
    img->type = ImageType::Sliced;
    s.ui.BuildDrawList();
    EXPECT_EQ(s.ui.drawList().quads().size(), 9u);
    img->type = ImageType::Filled;
    img->fillAmount = 0.25f;
    s.ui.BuildDrawList();
    ASSERT_EQ(s.ui.drawList().quads().size(), 1u);
    // A quarter of the 200 wide box, filled from its left edge at 0, ends at 50.
    EXPECT_FLOAT_EQ(s.ui.drawList().quads()[0].max.x, 50);
}

TEST(CanvasImage, MissingSpriteFileIsOneErrorAndNoSprite) {
    LogCapture log;
    EXPECT_FALSE(Sprite::Load("no/such/picture"));
    EXPECT_FALSE(Sprite::Load("../outside"));
    // Each failed load logs exactly one error, the missing file as well as the name that climbs
    // out of its folder.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(CanvasText, ChineseAndEnglishWithAColourTagBecomeGlyphQuads) {
    Screen s;
    SceneObject* o = s.Box("Label", s.canvas, 0, 0, 400, 100, false);
    auto* text = o->AddComponent<Text>();
    // The tag must colour its letters without being drawn itself. The literal holds Chinese
    // characters, so the encoding of this source file matters.
    text->text = "开始 <color=yellow>Start</color>";
    text->fontSize = 24;
    text->color = Color::White();
    s.ui.BuildDrawList();
    const auto& quads = s.ui.drawList().quads();
    ASSERT_EQ(quads.size(), 7u);  // two Chinese characters and five letters; the space draws nothing
    for (const UiQuad& q : quads) {
        // Glyph textures have a single channel, so the colour has to come from the quad.
        EXPECT_EQ(q.texture->channels(), 1);
        EXPECT_GE(q.min.x, 0);
        EXPECT_LE(q.max.y, 100);
    }
    EXPECT_EQ(quads[0].color, Color::White());
    // Index 2 is the S of Start, the first glyph inside the tag, because the space takes no quad.
    EXPECT_EQ(quads[2].color, Color::Yellow());
    // Bigger canvas scale: the same text is rasterised bigger, not stretched.
    const float smallWidth = quads[0].max.x - quads[0].min.x;
    // The old width is saved first because the rebuild changes the list that the quads reference
    // points to.
    s.canvas->GetComponent<Canvas>()->scaleFactor = 2;
    s.ui.BuildDrawList();
    // The tolerance is there because a glyph rasterised anew at twice the size need not be exactly
    // twice as wide in pixels.
    EXPECT_NEAR(s.ui.drawList().quads()[0].max.x - s.ui.drawList().quads()[0].min.x, smallWidth * 2, 2.5f);
}

}  // namespace
}  // namespace eng
