#pragma once
// Children in a grid of equal cells, row by row from the top left.
#include "platform/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int constraintCount = 0;  // columns; 0 = as many as fit the width

protected:
    void Arrange(const std::vector<RectTransform*>& children, Vec2 contentSize, std::vector<UiRect>& cells) override;
};

}  // namespace eng
