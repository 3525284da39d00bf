/*
 * Refresh builds a signature from the laid-out children and the group's size and, when it differs
 * from the last one, calls LayOut, which gets cells from the subclass's Arrange and writes them to
 * the children's RectTransforms. Both gather the children through the same filter, so they agree
 * on who takes part. Padding, alignment and the children's own sizes are not in the signature:
 * after changing those, call LayOut directly.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace eng {

void LayoutPadding::Describe(RecordBuilder<LayoutPadding>& b) {
    b.Field("left", &LayoutPadding::left);
    b.Field("right", &LayoutPadding::right);
    b.Field("top", &LayoutPadding::top);
    b.Field("bottom", &LayoutPadding::bottom);
}

namespace {
std::vector<RectTransform*> LaidOutChildren(const SceneObject& o) {
    std::vector<RectTransform*> out;
    for (Transform* t : o.transform().children()) {
        SceneObject& c = t->object();
        if (!c.activeSelf() || c.destroyPending()) continue;
        // A disabled LayoutElement does not exempt its child.
        if (auto* e = c.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        if (auto* rt = c.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}
}  // namespace

void LayoutGroup::Refresh() {
    const auto children = LaidOutChildren(object());
    std::vector<const void*> sig;
    sig.reserve(children.size() + 3);
    // The addresses are only compared, never followed. Their order counts too, so reordering
    // siblings triggers a new layout.
    for (RectTransform* c : children) sig.push_back(c);
    // Its own size is part of what the layout depends on.
    const auto space = UiSpace::Of(object(), UiScreenSize());
    const Vec2 size = space ? space->rect.size() : Vec2(0, 0);
    // Sizes are compared in sixteenths of a unit, so float noise does not cause a layout: 100 and
    // 100.01 both give 1600.
    sig.push_back(reinterpret_cast<const void*>(static_cast<intptr_t>(std::lround(size.x * 16))));
    sig.push_back(reinterpret_cast<const void*>(static_cast<intptr_t>(std::lround(size.y * 16))));
    if (sig == signature_) return;
    signature_ = std::move(sig);
    LayOut();
}

void LayoutGroup::LayOut() {
    const auto children = LaidOutChildren(object());
    const auto space = UiSpace::Of(object(), UiScreenSize());
    if (!space) return;
    const UiRect own = space->rect;
    const Vec2 content{std::max(0.0f, own.width() - padding.left - padding.right),
                       std::max(0.0f, own.height() - padding.top - padding.bottom)};
    std::vector<UiRect> cells;
    Arrange(children, content, cells);
    // Arrange must push one cell per child, in the same order; on a mismatch no child is moved.
    if (cells.size() != children.size()) return;
    // Where the block of cells sits inside the content area.
    Vec2 used{0, 0};
    for (const UiRect& c : cells) used = glm::max(used, c.max);
    // The anchor's value is read as a 3x3 grid, row by row: 5 gives column 2 and row 1, so the
    // block shifts by all the spare width and half the spare height.
    const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    const Vec2 shift{(content.x - used.x) * 0.5f * static_cast<float>(column),
                     (content.y - used.y) * 0.5f * static_cast<float>(row)};
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* rt = children[i];
        const UiRect& c = cells[i];
        const Vec2 size = c.size();
        // Top-left anchoring; y grows downwards inside the layout.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = size;
        const float left = padding.left + shift.x + c.min.x;
        const float top = padding.top + shift.y + c.min.y;
        // The anchored position locates the pivot with y up, hence the minus sign: top 10, height
        // 40 and pivot.y 0.5 give -(10 + 20) = -30.
        rt->anchoredPosition = {left + size.x * rt->pivot.x, -(top + size.y * (1 - rt->pivot.y))};
    }
}

REGISTER_COMPONENT(LayoutGroup, t) {
    t.Field("padding", &LayoutGroup::padding);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace eng
