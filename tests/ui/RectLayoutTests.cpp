/*
 * Checks the arithmetic beneath the UI without a world or a screen: resolving anchored rectangles,
 * scaling a canvas, cutting sprites into quads and projecting world points. Each test passes plain
 * values in and compares the results with numbers worked out by hand. Rectangles and screen points
 * have their origin at the bottom left, whereas texture rows count from the top, which is why v
 * runs the other way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/RectLayout.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/UiDrawList.h"

namespace eng {
namespace {

TEST(RectLayoutTest, AnchorsPivotAndOffsets) {
    const UiRect parent{{0, 0}, {800, 600}};
    struct Case {
        const char* what;
        RectLayout layout;
        UiRect expected;
    };
    // The default layout has its anchors and pivot in the middle, so 400 - 50 gives the left edge
    // and 300 - 50 the lower one.
    RectLayout centred;  // 100x100 in the middle
    RectLayout corner;
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    // Measured from the anchor at (800, 600) to the pivot, here the upper right corner, which
    // lands on (790, 590). The size then extends left and down from there.
    corner.anchoredPosition = {-10, -10};
    corner.sizeDelta = {50, 20};
    RectLayout stretched;
    stretched.StretchToParent();
    RectLayout inset = stretched;
    inset.SetOffsetMin({10, 20});
    inset.SetOffsetMax({-30, -40});
    RectLayout bar;  // full width strip at the bottom, 40 high
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    // Added to the span between the anchors: 800 + 0 wide, but 0 + 40 high because both anchors
    // have y = 0.
    bar.sizeDelta = {0, 40};
    const Case cases[] = {
        {"centred", centred, {{350, 250}, {450, 350}}},
        {"corner", corner, {{740, 570}, {790, 590}}},
        {"stretched", stretched, parent},
        {"inset", inset, {{10, 20}, {770, 560}}},
        {"bar", bar, {{0, 0}, {800, 40}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.layout.Resolve(parent), c.expected) << c.what;
    EXPECT_TRUE(stretched.IsStretched());
    // Its anchors still span the parent, but any offset from the edges is enough to answer no.
    EXPECT_FALSE(inset.IsStretched());
}

TEST(RectLayoutTest, MovingThePivotAndSizingKeepTheAnchors) {
    const UiRect parent{{100, 100}, {300, 200}};
    RectLayout r;
    r.anchorMin = {0, 0};
    r.anchorMax = {0.5f, 1};
    r.MovePivotTo({150, 150}, parent);
    // The anchors span 100 by 100 units here, so a size of 40 by 30 needs a negative sizeDelta of
    // (-60, -70).
    r.SetSize({40, 30}, parent);
    const UiRect got = r.Resolve(parent);
    EXPECT_EQ(got.size(), Vec2(40, 30));
    r.MovePivotTo({150, 150}, parent);
    // Pivot and centre are the same point because the pivot was left at its default.
    EXPECT_EQ(r.Resolve(parent).center(), Vec2(150, 150));
    r.anchoredPosition.x = std::nanf("");
    const UiRect safe = r.Resolve(parent);
    EXPECT_TRUE(std::isfinite(safe.min.x));
}

TEST(RectLayoutTest, CanvasScaleFromReferenceResolution) {
    const Vec2 ref(1280, 720);
    EXPECT_FLOAT_EQ(CanvasScaleFactor({1280, 720}, ref, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor({2560, 1440}, ref, 0.3f), 2.0f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor({2560, 720}, ref, 0.0f), 2.0f);  // match width
    EXPECT_FLOAT_EQ(CanvasScaleFactor({2560, 720}, ref, 1.0f), 1.0f);  // match height
    // Width alone gives 2 and height alone 1. Halfway is the geometric mean 1.414, not the average
    // 1.5.
    EXPECT_NEAR(CanvasScaleFactor({2560, 720}, ref, 0.5f), std::sqrt(2.0f), 1e-5);
    // A screen without width has no usable ratio and falls back to 1.
    EXPECT_FLOAT_EQ(CanvasScaleFactor({0, 720}, ref, 0.5f), 1.0f);
}

TEST(UiDrawListTest, NineSliceKeepsCornersAndShrinksThemInSmallRects) {
    auto tex = std::make_shared<UiTexture>("frame", 32, 32, 4);
    const auto sprite = Sprite::FromTexture(tex, {8, 8, 8, 8});
    UiDrawList list;
    list.AddNineSlice(*sprite, {{0, 0}, {200, 100}}, Color::White(), nullptr);
    ASSERT_EQ(list.quads().size(), 9u);
    const UiQuad& lowerLeft = list.quads()[0];
    EXPECT_EQ(lowerLeft.min, Vec2(0, 0));
    EXPECT_EQ(lowerLeft.max, Vec2(8, 8));
    EXPECT_FLOAT_EQ(lowerLeft.uvMin.y, 1.0f);  // bottom of the picture is its last row
    // The 8 pixel border of a 32 pixel wide texture: 8 / 32.
    EXPECT_FLOAT_EQ(lowerLeft.uvMax.x, 0.25f);
    const UiQuad& middle = list.quads()[4];
    EXPECT_EQ(middle.min, Vec2(8, 8));
    EXPECT_EQ(middle.max, Vec2(192, 92));

    // lowerLeft and middle refer to quads inside the list, so they must not be used after this.
    // The next check also needs the 184 wide middle quad gone.
    list.Clear();
    list.AddNineSlice(*sprite, {{0, 0}, {8, 100}}, Color::White(), nullptr);
    // No middle column left; corners share the width.
    for (const UiQuad& q : list.quads()) EXPECT_LE(q.max.x - q.min.x, 4.0f + 1e-4f);

    list.Clear();
    list.AddSprite(nullptr, {{0, 0}, {10, 10}}, Color(1, 1, 1, 0), nullptr);
    EXPECT_TRUE(list.quads().empty()) << "fully transparent draws nothing";
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(ScreenProjectionTest, WorldPointsToBottomLeftPixelsWithDistance) {
    const Mat4 view = glm::lookAt(Vec3(0, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0));
    const Mat4 proj = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.3f, 100.0f);
    const Vec2 screen(800, 600);
    const Vec3 ahead = WorldToScreenPoint(view, proj, {0, 0, -5}, screen);
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.y, 300, 1e-3);
    // The distance in front of the camera in world units, not a depth buffer value.
    EXPECT_NEAR(ahead.z, 5, 1e-4);
    // At distance 5 half the view is 5 * tan(30°) = 2.89 high, so one unit is about 104 pixels and
    // the point lies near (504, 404).
    const Vec3 upRight = WorldToScreenPoint(view, proj, {1, 1, -5}, screen);
    EXPECT_GT(upRight.x, 400);
    EXPECT_GT(upRight.y, 300) << "y grows upwards";
    EXPECT_LT(WorldToScreenPoint(view, proj, {0, 0, 5}, screen).z, 0) << "behind the camera";
}

}  // namespace
}  // namespace eng
