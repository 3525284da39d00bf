/*
 * Turns each child's index into a column and a row and emits one equal cell for it, whatever the
 * child's own size. LayoutGroup then aligns the block and moves the children.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace eng {

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vec2 contentSize, std::vector<UiRect>& cells) {
    const Vec2 cell{std::isfinite(cellSize.x) ? std::max(0.0f, cellSize.x) : 0.0f,
                    std::isfinite(cellSize.y) ? std::max(0.0f, cellSize.y) : 0.0f};
    const Vec2 gap{std::isfinite(spacing.x) ? spacing.x : 0.0f, std::isfinite(spacing.y) ? spacing.y : 0.0f};
    int columns = constraintCount;
    if (columns <= 0) {
        const float step = cell.x + gap.x;
        // n columns need only n - 1 gaps, so one gap is added to the width before dividing: width
        // 320, cell 100 and gap 10 give 330 / 110 = 3.
        columns = step > 0 ? static_cast<int>(std::floor((contentSize.x + gap.x) / step)) : 1;
    }
    // A content area narrower than one cell arrives here with 0, and the index is divided by this
    // number below.
    columns = std::max(1, columns);
    for (size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const Vec2 min{static_cast<float>(col) * (cell.x + gap.x), static_cast<float>(row) * (cell.y + gap.y)};
        cells.push_back({min, min + cell});
    }
}

REGISTER_COMPONENT(GridLayoutGroup, t) {
    t.Base<LayoutGroup>();
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace eng
