/*
 * Lays children end to end along one axis, using vertical_ to pick the Vec2 index, so one loop
 * serves rows and columns. LayoutGroup aligns the resulting cells and applies them.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void LinearLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vec2 contentSize, std::vector<UiRect>& cells) {
    const int along = vertical_ ? 1 : 0, across = 1 - along;
    const float gap = std::isfinite(spacing) ? spacing : 0.0f;
    float pos = 0;
    for (RectTransform* rt : children) {
        // A child's own size: its sizeDelta (children of a layout group are anchored at a point).
        Vec2 size = glm::max(rt->sizeDelta, Vec2(0, 0));
        // Such a child still gets an empty cell, because LayOut needs one cell per child.
        if (!std::isfinite(size.x) || !std::isfinite(size.y)) size = {0, 0};
        // LayOut writes this back to sizeDelta, so the child's earlier size across the line is
        // lost.
        if (childControlCross) size[across] = contentSize[across];
        Vec2 min{0, 0};
        min[along] = pos;
        cells.push_back({min, min + size});
        // Heights 30 and 50 with a gap of 5 start at 0 and 35; the gap after the last child is in
        // no cell, so it does not affect alignment.
        pos += size[along] + gap;
    }
}

REGISTER_COMPONENT(LinearLayoutGroup, t) {
    t.Base<LayoutGroup>();
    t.Field("spacing", &LinearLayoutGroup::spacing);
    t.Field("childControlCross", &LinearLayoutGroup::childControlCross);
}
REGISTER_COMPONENT(VerticalLayoutGroup, t) { t.Base<LinearLayoutGroup>(); }
REGISTER_COMPONENT(HorizontalLayoutGroup, t) { t.Base<LinearLayoutGroup>(); }

}  // namespace eng
