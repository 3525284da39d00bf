/*
 * Refits a set of HUD panels around the touch controls each frame. Start records every panel's
 * layout in design_, matched to panels by index. LateUpdate first writes that layout back and
 * then, with touch on, lets Fit change it, so each frame measures the designed rectangle and
 * adjustments never add up. Fit gets the obstacles from ControlBoxes, which converts the controls'
 * own coordinates to canvas screen pixels.
 */
#include "game/level/HudTouchClearance.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSpace.h"

namespace game {
namespace {

// The boxes of the controls a finger works, in the canvas's screen pixels
// with y up; the look area (half the screen, drawn as nothing) is not one.
std::vector<UiRect> ControlBoxes() {
    const TouchControls& controls = Input::touchControls();
    const Vec2 own = controls.screenSize();
    // Scales from the controls' screen size to the UI's: 1000 pixels against 2000 gives 2. A size
    // still at zero would divide by zero, so the factor stays 1.
    const Vec2 k = own.x > 0 && own.y > 0 ? UiScreenSize() / own : Vec2{1, 1};
    std::vector<UiRect> boxes;
    for (const TouchElement& e : controls.Elements()) {
        if (e.id == "look" || e.id == "stickKnob") continue;
        const Vec2 half = e.shape == TouchShape::Circle ? Vec2(e.radius, e.radius) : e.size * 0.5f;
        // The flip uses own.y, so it has to come before the scaling by k: with a height of 720, a
        // centre at 100 from the top becomes 620 from the bottom.
        const Vec2 center{e.center.x, own.y - e.center.y};
        boxes.push_back({(center - half) * k, (center + half) * k});
    }
    return boxes;
}

}  // namespace

void HudTouchClearance::Start() {
    design_.clear();
    // An empty reference still gets an entry, since skipping it would shift the index of every
    // later panel.
    for (const Ref<RectTransform>& panel : panels)
        design_.push_back(panel ? Design{panel->anchoredPosition, panel->sizeDelta, panel->transform().localScale()}
                                : Design{});
}

void HudTouchClearance::LateUpdate() {
    const bool touch = Input::touchControls().enabled();
    for (size_t i = 0; i < panels.size() && i < design_.size(); ++i) {
        RectTransform* panel = panels[i].get();
        if (!panel) continue;
        panel->anchoredPosition = design_[i].position;
        panel->sizeDelta = design_[i].size;
        panel->transform().SetLocalScale(design_[i].scale);
        if (touch) Fit(*panel, design_[i]);
    }
}

void HudTouchClearance::Fit(RectTransform& panel, const Design& design) const {
    const UiRect rect = panel.ScreenRect();
    const float width = rect.width();
    if (!(width > 0)) return;
    const UiRect safe = UiSafeRect(UiScreenSize());
    float left = safe.min.x + margin, right = safe.max.x - margin;
    bool covered = false;
    for (const UiRect& box : ControlBoxes()) {
        if (!(box.min.y < rect.max.y && rect.min.y < box.max.y)) continue;  // above or below the panel
        covered = covered || box.Overlaps(rect);
        // Every control at the panel's height narrows the band, even one that does not overlap it;
        // otherwise the slide could push the panel under a neighbour.
        if (box.center().x < rect.center().x)
            left = std::max(left, box.max.x + margin);
        else
            right = std::min(right, box.min.x - margin);
    }
    // With no room between the controls the panel keeps its designed layout.
    if (!covered || right <= left) return;
    // Worked case: a panel from 100 to 500 with pivot 0.5 and a band from 200 to 500 shrinks by
    // 0.75. Its pivot stays at 300, its left edge moves to 150, and the slide is 50.
    const float shrink = std::min(1.0f, (right - left) / width);
    // Narrowing keeps the pivot in place; then slide the panel into the band.
    const float pivotX = rect.min.x + panel.pivot.x * width;
    const float narrowMin = pivotX - panel.pivot.x * width * shrink;
    const float slide = std::clamp(narrowMin, left, right - width * shrink) - narrowMin;
    // Screen pixels per unit of the panel's parent.
    const float perUnit = width / std::max(1e-6f, panel.size().x * design.scale.x);
    const auto* text = panel.GetComponent<Text>();
    // Only with equal x anchors is sizeDelta.x the width itself; on a stretched panel it is an
    // offset from the parent's width.
    const bool wraps = text && text->horizontalOverflow == HorizontalWrapMode::Wrap &&
                       panel.transform().childCount() == 0 && panel.anchorMin.x == panel.anchorMax.x;
    if (wraps)
        panel.sizeDelta.x = design.size.x * shrink;
    else
        panel.transform().SetLocalScale(design.scale * Vec3(shrink, shrink, 1));
    panel.anchoredPosition.x += slide / perUnit;
}

REGISTER_COMPONENT(HudTouchClearance, t) {
    t.Field("panels", &HudTouchClearance::panels);
    t.Field("margin", &HudTouchClearance::margin);
}

}  // namespace game
