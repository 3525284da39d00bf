/*
 * Holds an element's layout numbers as component fields and edits them by a round trip: layout()
 * copies them into a RectLayout, that is changed, and SetLayout writes it back. Shortcuts from
 * level data stay pending until the first SetLayout, and layout() folds them in until then. Sizes
 * and screen positions come from UiSpace, which also takes the canvas into account.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/UiSpace.h"

namespace eng {

// Lets a field be absent: the optional gets a value only when a Vec2 was read, and a failed read
// leaves it as it was.
template <>
struct FieldCodec<std::optional<Vec2>> {
    static bool Read(const Json& j, std::optional<Vec2>& out, LoadContext& ctx) {
        Vec2 v;
        if (!FieldCodec<Vec2>::Read(j, v, ctx)) return false;
        out = v;
        return true;
    }
    static void Remap(std::optional<Vec2>&, const RemapTable&) {}
};

// Writes the pending shortcuts into the plain fields. layout() returns a copy, so SetLayout can
// clear the shortcuts without losing their effect.
void RectTransform::Awake() { SetLayout(layout()); }

RectLayout RectTransform::layout() const {
    RectLayout l{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    // Level-data shortcuts not yet applied (an object loaded inactive wakes later).
    if (stretch) l.StretchToParent();
    // Must follow the stretch, which zeroes position and size. Each offset setter keeps the
    // opposite corner, so a stretch with offsets 10 and -10 ends as a 10-unit inset, sizeDelta
    // -20.
    if (offsetMinAtLoad) l.SetOffsetMin(*offsetMinAtLoad);
    if (offsetMaxAtLoad) l.SetOffsetMax(*offsetMaxAtLoad);
    return l;
}

void RectTransform::SetLayout(const RectLayout& l) {
    // The shortcuts are already part of l; left set, they would be applied again by the next
    // layout() and undo later edits.
    stretch = false;
    offsetMinAtLoad.reset();
    offsetMaxAtLoad.reset();
    anchorMin = l.anchorMin;
    anchorMax = l.anchorMax;
    pivot = l.pivot;
    anchoredPosition = l.anchoredPosition;
    sizeDelta = l.sizeDelta;
}

void RectTransform::SetOffsetMin(Vec2 v) {
    RectLayout l = layout();
    l.SetOffsetMin(v);
    SetLayout(l);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    RectLayout l = layout();
    l.SetOffsetMax(v);
    SetLayout(l);
}

void RectTransform::StretchToParent() {
    RectLayout l = layout();
    l.StretchToParent();
    SetLayout(l);
}

namespace {
// The parent's own rectangle (canvas units) and space; nothing outside a canvas.
std::optional<UiSpace> ParentSpace(const SceneObject& o) {
    const Transform* p = o.transform().parent();
    if (!p) return std::nullopt;
    return UiSpace::Of(p->object(), UiScreenSize());
}
}  // namespace

Vec2 RectTransform::size() const {
    if (auto s = UiSpace::Of(object(), UiScreenSize())) return s->rect.size();
    // Outside a canvas there is no parent size to measure the anchors against, so only the stored
    // part is returned.
    return sizeDelta;
}

void RectTransform::SetSize(Vec2 newSize) {
    RectLayout l = layout();
    const auto parent = ParentSpace(object());
    l.SetSize(newSize, parent ? parent->rect : UiRect{});
    SetLayout(l);
}

UiRect RectTransform::ScreenRect() const {
    if (auto s = UiSpace::Of(object(), UiScreenSize())) return s->ScreenRect();
    return {};
}

Vec2 RectTransform::ScreenPosition() const {
    if (auto s = UiSpace::Of(object(), UiScreenSize())) return s->ToScreen(RectLayout::PivotPoint(s->rect, pivot));
    return {0, 0};
}

void RectTransform::SetScreenPosition(Vec2 pixels) {
    const auto parent = ParentSpace(object());
    // Without a parent space the pixels cannot be converted, so the call changes nothing.
    if (!parent) return;
    RectLayout l = layout();
    l.MovePivotTo(parent->ToLocal(pixels), parent->rect);
    SetLayout(l);
}

REGISTER_COMPONENT(RectTransform, t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("stretch", &RectTransform::stretch);
    // The data names offsetMin and offsetMax fill the pending optionals, not the layout itself.
    t.Field("offsetMin", &RectTransform::offsetMinAtLoad);
    t.Field("offsetMax", &RectTransform::offsetMaxAtLoad);
}

}  // namespace eng
