#pragma once
// Children one after another in a column (VerticalLayoutGroup) or a row
// (HorizontalLayoutGroup), each at its own size along the line; with
// childControlCross they also fill the group across the line.
#include "platform/ui/LayoutGroup.h"

namespace eng {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlCross = true;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange(const std::vector<RectTransform*>& children, Vec2 contentSize, std::vector<UiRect>& cells) override;

private:
    bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace eng
