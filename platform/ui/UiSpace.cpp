/*
 * Works out where an element lies on the screen by composing an offset and a scale down the
 * hierarchy. Of climbs from the object to find its canvas, OfCanvas starts the space from the safe
 * area, and OfChild is then applied once per level on the way back down. ToLocal undoes the
 * mapping.
 */
#include "platform/ui/UiSpace.h"

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {
float SafeScale(float s) { return std::isfinite(s) ? s : 1.0f; }
}  // namespace

Vec2 UiSpace::ToLocal(Vec2 screen) const {
    // A scale near zero is replaced by a tiny positive one, so the division never meets zero.
    const Vec2 s{std::fabs(scale.x) > 1e-9f ? scale.x : 1e-9f, std::fabs(scale.y) > 1e-9f ? scale.y : 1e-9f};
    return (screen - offset) / s;
}

UiRect UiSpace::ScreenRect() const {
    const Vec2 a = ToScreen(rect.min), b = ToScreen(rect.max);
    // A negative scale swaps the corners, so they are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

UiSpace UiSpace::OfCanvas(const Canvas& canvas, Vec2 screenSize) {
    UiSpace s;
    const UiRect safe = UiSafeRect(screenSize);
    const float k = canvas.ScaleFactorFor(safe.size());
    s.offset = safe.min;
    s.scale = {k, k};
    s.rect = canvas.LocalRectFor(safe.size());
    return s;
}

UiSpace UiSpace::OfChild(const UiSpace& parent, const SceneObject& child) {
    UiSpace s;
    const auto* rt = child.GetComponent<RectTransform>();
    RectLayout layout;
    if (rt) layout = rt->layout();
    else layout.StretchToParent();
    s.rect = layout.Resolve(parent.rect);
    const Vec3 ls = child.transform().localScale();
    const Vec2 k{SafeScale(ls.x), SafeScale(ls.y)};
    const Vec2 pivot = RectLayout::PivotPoint(s.rect, rt ? layout.pivot : Vec2(0.5f, 0.5f));
    // Scaling about the pivot: parent-local p = pivot + k * (own p - pivot).
    s.scale = parent.scale * k;
    // Keeps the pivot in place: with parent scale 2, pivot 100 and k 0.5, the offset grows by 100
    // and the scale is 1, so the pivot still lands 200 from the parent's offset.
    s.offset = parent.offset + parent.scale * (pivot - k * pivot);
    return s;
}

std::optional<UiSpace> UiSpace::Of(const SceneObject& object, Vec2 screenSize) {
    std::vector<const SceneObject*> chain;
    const Canvas* root = nullptr;
    size_t rootIndex = 0;
    // The climb does not stop at the first canvas, so the outermost enabled one wins.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->object());
        if (auto* c = t->object().GetComponent<Canvas>(); c && c->enabled()) {
            root = c;
            rootIndex = chain.size() - 1;
        }
    }
    if (!root) return std::nullopt;
    UiSpace s = OfCanvas(*root, screenSize);
    // The chain runs from object to root, so it is walked backwards; a root canvas itself needs no
    // steps.
    for (size_t i = rootIndex; i-- > 0;) s = OfChild(s, *chain[i]);
    return s;
}

UiRect UiSafeRect(Vec2 screenSize) {
    const SafeAreaInsets in = Input::safeArea();
    const Vec2 inputScreen = Input::screenSize();
    // An inset of 20 on an input screen 400 wide becomes 40 on one 800 wide.
    const Vec2 k = inputScreen.x > 0 && inputScreen.y > 0 ? screenSize / inputScreen : Vec2{1, 1};
    return {{in.left * k.x, in.bottom * k.y}, {screenSize.x - in.right * k.x, screenSize.y - in.top * k.y}};
}

Vec2 UiScreenSize() {
    World* w = World::CurrentOrNull();
    if (!w) return {1280, 720};
    return w->System<UiSystem>().screenSize();
}

}  // namespace eng
