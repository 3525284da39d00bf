/*
 * Draws touch controls into a painter and compares the resulting items with the state of the
 * controls, with no world or input system involved. A test lays out a TouchControls, feeds it
 * touches where needed, calls TouchControlsView::Draw and looks items up by id and kind. Each
 * drawing goes into a new OverlayPainter, so items of an earlier one can't be mistaken for the
 * current ones.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/input/TouchControls.h"
#include "platform/overlay/OverlayPainter.h"
#include "platform/overlay/TouchControlsView.h"
#include "platform/ui/Font.h"

namespace eng {
namespace {

// Compares by distance, not per axis. A NaN in either point makes the comparison false, so it
// counts as not near.
bool Near(Vec2 a, Vec2 b, float tolerance = 0.01f) { return glm::length(a - b) <= tolerance; }

// One control can own several items under the same id, as jump does with a disc, a ring and a
// text, so a lookup needs the kind as well.
OverlayItemKind ShapeKind(const TouchElement& e) {
    return e.shape == TouchShape::Circle ? OverlayItemKind::Disc : OverlayItemKind::Rect;
}

// Every control lands where the logic says, with the y axis turned over for
// the y-up draw list, and scaled when the controls were laid out for a
// screen of another size than the one drawn on.
TEST(TouchControlsView, GeometryFollowsTheControls) {
    struct Case {
        Vec2 layout, drawn;
    };
    for (const Case& c : {Case{{1280, 720}, {1280, 720}}, Case{{720, 1280}, {720, 1280}},
                          Case{{640, 360}, {1280, 720}}}) {
        TouchControls controls;
        controls.Layout(c.layout);
        OverlayPainter painter;
        TouchControlsView::Draw(controls, c.drawn, painter);
        // The scale is taken per axis; the third case, laid out at 640 x 360 and drawn at 1280 x
        // 720, gives 2 on both.
        const Vec2 k = c.drawn / c.layout;
        const std::vector<TouchElement> elements = controls.Elements();
        // A lower bound on the element count keeps the loop below from passing because there was
        // little or nothing to check.
        ASSERT_GE(elements.size(), 12u);
        for (const TouchElement& e : elements) {
            if (e.id == "look") continue;  // drawn only while touched, below
            SCOPED_TRACE(e.id + " at layout " + std::to_string(c.layout.x));
            const OverlayItem* shape = painter.Find(e.id, ShapeKind(e));
            ASSERT_NE(shape, nullptr);
            // The flip uses the layout height and comes before the scaling: a centre at y = 300 in
            // the 360 high layout is expected at (360 - 300) * 2 = 120.
            const Vec2 expectCenter{e.center.x * k.x, (c.layout.y - e.center.y) * k.y};
            EXPECT_TRUE(Near(shape->rect.center(), expectCenter))
                << shape->rect.center().x << "," << shape->rect.center().y;
            EXPECT_TRUE(Near(shape->rect.size(), e.size * k, 0.05f)) << shape->rect.size().x;
            if (!e.label.empty()) {
                const OverlayItem* label = painter.Find(e.id, OverlayItemKind::Text);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text, e.label);
                EXPECT_TRUE(shape->rect.Contains(label->rect.center()));
            }
        }
    }
}

// Idle, nothing of the look area is drawn: no tint and no edge to show as a
// light line down the middle of the view. Touched, it lights its right half.
TEST(TouchControlsView, TheLookAreaShowsOnlyWhileTouched) {
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{640, 480}}) {
        TouchControls controls;
        controls.SetEnabled(true);
        controls.Layout(screen);
        OverlayPainter idle;
        TouchControlsView::Draw(controls, screen, idle);
        for (const OverlayItem& item : idle.items()) {
            EXPECT_NE(item.id, "look");
            // Nothing idle reaches from the top of the screen to the bottom.
            EXPECT_LT(item.rect.height(), screen.y * 0.9f) << item.id;
        }

        // Three quarters across lies in the right half, and 0.3 is measured from the top, as
        // touches come in with y pointing down.
        controls.OnTouchDown(1, {screen.x * 0.75f, screen.y * 0.3f});
        OverlayPainter touched;
        TouchControlsView::Draw(controls, screen, touched);
        const OverlayItem* look = touched.Find("look", OverlayItemKind::Rect);
        ASSERT_NE(look, nullptr);
        EXPECT_NEAR(look->rect.min.x, screen.x * 0.5f, 0.01f);
        EXPECT_NEAR(look->rect.height(), screen.y, 0.01f);
        EXPECT_EQ(look->color, TouchControlsView::kLookAreaPressed);
    }
}

TEST(TouchControlsView, EveryButtonIsLabelledWithGlyphsInsideIt) {
    TouchControls controls;
    controls.Layout({1280, 720});
    // Hidden before drawing, so the label set below must come out without a Reload entry.
    ASSERT_TRUE(controls.SetButtonVisible("reload", false));
    OverlayPainter painter;
    TouchControlsView::Draw(controls, {1280, 720}, painter);
    std::set<std::string> labels;
    for (const OverlayItem& item : painter.items())
        if (item.kind == OverlayItemKind::Text) {
            labels.insert(item.text);
            EXPECT_GE(item.fontSize, OverlayPainter::kMinFontSize) << item.text;
        }
    // A hidden button is not drawn at all.
    EXPECT_EQ(labels, (std::set<std::string>{"Jump", "Crouch", "Run", "Fire", "Use", "Light", "Items", "Pause"}));
    EXPECT_EQ(painter.Find("reload", OverlayItemKind::Disc), nullptr);

    // Without a font there are no glyph quads to count. The label and size checks above don't
    // depend on one and have already run.
    if (!Font::Default()->HasFaces()) GTEST_SKIP() << "no font installed: no glyphs to check";
    // Glyph quads (coverage pictures from the font's atlas) sit inside their button.
    const UiTexture* atlas = Font::Default()->atlas().texture().get();
    const OverlayItem* jump = painter.Find("jump", OverlayItemKind::Disc);
    int inside = 0;
    // A quad counts when it uses the atlas texture and both its corners lie in the button's
    // rectangle, which puts the whole glyph inside.
    for (const UiQuad& q : painter.drawList().quads())
        if (q.texture == atlas && jump->rect.Contains(q.min) && jump->rect.Contains(q.max)) ++inside;
    EXPECT_GE(inside, 4) << "the four letters of Jump";
}

TEST(TouchControlsView, PressedControlsAreBrighter) {
    TouchControls controls;
    controls.Layout({1280, 720});
    controls.SetEnabled(true);
    const TouchControls::Button* jump = controls.FindButton("jump");
    controls.OnTouchDown(1, jump->center);
    // The stick pushed fully right.
    controls.OnTouchDown(2, controls.stickCenter());
    // The finger goes two radii out, yet the knob is expected one radius from the centre further
    // down: its travel is limited to the stick's radius.
    controls.OnTouchMove(2, controls.stickCenter() + Vec2{controls.stickRadius() * 2, 0});

    OverlayPainter painter;
    TouchControlsView::Draw(controls, {1280, 720}, painter);
    const OverlayItem* jumpFill = painter.Find("jump", OverlayItemKind::Disc);
    const OverlayItem* runFill = painter.Find("run", OverlayItemKind::Disc);
    EXPECT_EQ(jumpFill->color, TouchControlsView::kButtonFillPressed);
    EXPECT_EQ(runFill->color, TouchControlsView::kButtonFill);
    EXPECT_EQ(painter.Find("jump", OverlayItemKind::Ring)->color, TouchControlsView::kOutlinePressed);
    EXPECT_GT(painter.Find("jump", OverlayItemKind::Text)->color.a, painter.Find("run", OverlayItemKind::Text)->color.a);
    // Red times alpha stands for how strongly the fill shows, so a brighter colour and a higher
    // opacity both raise it.
    const float brightness = jumpFill->color.r * jumpFill->color.a;
    EXPECT_GT(brightness, runFill->color.r * runFill->color.a + 0.2f);

    const OverlayItem* knob = painter.Find("stickKnob", OverlayItemKind::Disc);
    const OverlayItem* base = painter.Find("stick", OverlayItemKind::Disc);
    EXPECT_NEAR(knob->rect.center().x - base->rect.center().x, controls.stickRadius(), 0.5f);
    EXPECT_NEAR(knob->rect.center().y, base->rect.center().y, 0.5f);

    controls.ReleaseAll();
    // A second painter is needed because knob still points into the first one and is compared with
    // the idle knob below.
    OverlayPainter idle;
    TouchControlsView::Draw(controls, {1280, 720}, idle);
    EXPECT_EQ(idle.Find("jump", OverlayItemKind::Disc)->color, TouchControlsView::kButtonFill);
    EXPECT_LT(idle.Find("stickKnob", OverlayItemKind::Disc)->color.a, knob->color.a);
    EXPECT_TRUE(Near(idle.Find("stickKnob", OverlayItemKind::Disc)->rect.center(),
                     idle.Find("stick", OverlayItemKind::Disc)->rect.center()));
}

TEST(TouchControlsView, BadScreenSizesDrawNothing) {
    TouchControls controls;
    // One size is zero, one has a single negative side and one a single NaN, so one unusable side
    // has to be enough to stop the drawing.
    for (Vec2 screen : {Vec2{0, 0}, Vec2{-5, 100}, Vec2{NAN, 720}}) {
        OverlayPainter painter;
        TouchControlsView::Draw(controls, screen, painter);
        EXPECT_TRUE(painter.drawList().quads().empty());
    }
}

}  // namespace
}  // namespace eng
