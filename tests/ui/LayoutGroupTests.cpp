/*
 * Checks where grid and vertical layout groups put their children, as screen rectangles with y
 * growing upwards. The tests change a scene, call BuildDrawList so that the layout runs, and read
 * the result through RectOf. The grid test keeps one scene throughout, so its later steps build on
 * the earlier ones.
 */
#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "tests/ui/UiTestScene.h"

namespace eng {
namespace {

using uitest::Screen;

UiRect RectOf(SceneObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }

TEST(LayoutGroups, GridPlacesSlotsRowByRowAndLeavesMovedChildrenUntilItChanges) {
    Screen s;
    SceneObject* panel = s.Box("Slots", s.canvas, 0, 300, 230, 300);  // top edge at y = 600
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding.left = 10;
    grid->padding.top = 20;
    std::vector<SceneObject*> slots;
    for (int i = 0; i < 5; ++i) slots.push_back(s.Box(("Slot" + std::to_string(i)).c_str(), panel, 0, 0, 10, 10));
    s.ui.BuildDrawList();
    // Rows start at 600 - 20 = 580 and step down by 50 + 5, so the third one has its top at 470.
    // Left of the padding 220 units remain: two cells and a gap take 210, a third would need 320.
    EXPECT_EQ(RectOf(slots[0]), (UiRect{{10, 530}, {110, 580}}));
    EXPECT_EQ(RectOf(slots[1]), (UiRect{{120, 530}, {220, 580}}));
    EXPECT_EQ(RectOf(slots[2]), (UiRect{{10, 475}, {110, 525}})) << "two columns fit 230 wide";
    EXPECT_EQ(RectOf(slots[4]), (UiRect{{10, 420}, {110, 470}}));

    // Moved by hand: stays put while nothing changes.
    slots[4]->GetComponent<RectTransform>()->SetScreenPosition({400, 100});
    s.ui.BuildDrawList();
    EXPECT_EQ(RectOf(slots[4]).min, Vec2(400, 100));
    // A child switched off closes the gap and the layout runs again.
    slots[1]->SetActive(false);
    s.ui.BuildDrawList();
    // Slots 0, 2, 3 and 4 now fill cells 0 to 3, so slot 4 loses its hand-set place too.
    EXPECT_EQ(RectOf(slots[2]), (UiRect{{120, 530}, {220, 580}}));
    EXPECT_EQ(RectOf(slots[4]), (UiRect{{120, 475}, {220, 525}}));
    // Ignored children are left alone.
    SceneObject* loose = s.Box("Loose", panel, 5, 5, 20, 20);
    loose->AddComponent<LayoutElement>()->ignoreLayout = true;
    s.ui.BuildDrawList();
    // Still 5 units in from the panel's lower left corner at (0, 300).
    EXPECT_EQ(RectOf(loose).min, Vec2(5, 305));
}

TEST(LayoutGroups, VerticalListStacksAtOwnHeightsAndFillsTheWidth) {
    Screen s;
    SceneObject* list = s.Box("Notices", s.canvas, 0, 0, 300, 400, false);
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 4;
    column->childAlignment = TextAnchor::LowerLeft;
    SceneObject* a = s.Box("A", list, 0, 0, 50, 30);
    SceneObject* b = s.Box("B", list, 0, 0, 50, 20);
    s.ui.BuildDrawList();
    // The block of 30 + 4 + 20 sits at the bottom of the 400 high list.
    EXPECT_EQ(RectOf(a), (UiRect{{0, 24}, {300, 54}}));
    EXPECT_EQ(RectOf(b), (UiRect{{0, 0}, {300, 20}}));
}

}  // namespace
}  // namespace eng
