/*
 * Walks the live canvases parent before child, filling either the draw list or a list of hit
 * rectangles, so whatever is drawn last is also hit first. Mouse, touches and scripted taps all
 * end up in PointerDown, PointerMove and PointerUp; down and up each begin with a move, which
 * refreshes the hover and the current target. What a pointer hovers, presses or drags is kept in
 * its PointerState between calls. Handlers run in the middle of these steps and may destroy
 * objects, so targets are held as Ref and tested again before use.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSpace.h"

namespace eng {

namespace {

// Kept apart from the mouse (0), from fingers (1000 plus the finger id) and from -1, which
// IsPointerOverElement reads as any pointer.
constexpr int kTapPointer = -100;
constexpr int kMousePointer = UiSystem::kMousePointerId;

// Evaluated for its side effect: static initialisation hands UiTap to the script player, and the
// bool itself is never read.
[[maybe_unused]] const bool kTapRegistered = [] {
    InputScriptPlayer::SetTapHandler([](std::string_view path) { return UiTap(path); });
    return true;
}();

bool Live(const Component* c) { return c && c->isActiveAndEnabled(); }

// The nearest object from `start` upwards with a live component taking H.
template <class H>
SceneObject* HandlerObject(SceneObject* start) {
    // A disabled handler does not stop the search: the walk goes on to the parent until a live one
    // turns up or the root is passed.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->object().components())
            if (dynamic_cast<H*>(c.get()) && Live(c.get())) return &t->object();
    }
    return nullptr;
}

// Calls every live component of the object that takes H; false when none did.
template <class H, class F>
bool Send(SceneObject* target, F&& call) {
    if (!target) return false;
    Ref<SceneObject> guard(target);
    // Receivers are gathered before the first call, because a handler may add or remove components
    // and upset a loop over the object's own list. Each is tested again when its turn comes, as an
    // earlier one may have disabled it.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        if (!guard) break;  // a handler destroyed the object
        if (Component* c = r.get(); c && Live(c)) call(*dynamic_cast<H*>(c));
    }
    return !receivers.empty();
}

// Sends to the nearest handler up the hierarchy; returns the object that took it.
template <class H, class F>
SceneObject* SendUpwards(SceneObject* start, F&& call) {
    // Only the nearest object with a live handler gets the event; handlers further up are not
    // called.
    SceneObject* target = HandlerObject<H>(start);
    if (target) Send<H>(target, call);
    return target;
}

bool IsAncestorOrSelf(const SceneObject* a, const SceneObject* b) {
    for (const Transform* t = b ? &b->transform() : nullptr; t; t = t->parent())
        if (&t->object() == a) return true;
    return false;
}

}  // namespace

UiSystem::UiSystem() : navigation_(std::make_unique<FocusNavigation>(*this)) {}
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas* canvas) {
    // A canvas listed twice would be drawn and hit-tested twice.
    for (auto& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

Vec2 UiSystem::screenSize() const {
    // An explicit size wins over the input layer's, and the fixed fallback lets layout and hit
    // tests work when neither is known.
    if (screenSize_.x > 0 && screenSize_.y > 0) return screenSize_;
    const Vec2 s = Input::screenSize();
    if (s.x > 0 && s.y > 0) return s;
    return {1280, 720};
}

void UiSystem::SetScreenSize(Vec2 pixels) {
    // A bad size is ignored and the last good one stays in force.
    if (std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (auto& c : canvases_) {
        Canvas* canvas = c.get();
        if (!Live(canvas)) continue;
        // A canvas inside another canvas is drawn as part of it.
        if (Canvas::RootOf(canvas->object()) != canvas) continue;
        out.push_back(canvas);
    }
    // Higher sortingOrder comes later and so lies on top; the stable sort leaves canvases of equal
    // order in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Either argument may be null. The walk is depth first, so an entry further down the output covers
// the earlier ones. Group travels by value: what an object's CanvasGroup changes reaches its
// children but not its siblings.
void UiSystem::Collect(UiDrawList* list, std::vector<HitEntry>* hits) {
    const Vec2 screen = screenSize();
    struct Group {
        float alpha = 1;
        bool blocks = true;
    };
    std::function<void(SceneObject&, const UiSpace&, Group)> visit = [&](SceneObject& o, const UiSpace& space, Group g) {
        // Children placed by a layout group are placed before they are visited.
        for (LayoutGroup* lg : o.GetComponents<LayoutGroup>())
            if (lg->enabled()) lg->Refresh();
        for (CanvasGroup* cg : o.GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            // A group of alpha 0.5 inside another of 0.5 gives 0.25, or 0.5 if it ignores its
            // parents. An alpha that is not finite counts as 1. Once blocks is false it stays
            // false for everything below.
            const float a = std::isfinite(cg->alpha) ? Mathf::Clamp01(cg->alpha) : 1.0f;
            g.alpha = cg->ignoreParentGroups ? a : g.alpha * a;
            g.blocks = g.blocks && cg->blocksRaycasts;
        }
        for (Graphic* gr : o.GetComponents<Graphic>()) {
            if (!gr->enabled()) continue;
            if (list) gr->Populate(*list, space, g.alpha);
            // Alpha plays no part here, so a fully transparent graphic still takes the pointer.
            if (hits && gr->raycastTarget && g.blocks) hits->push_back({Ref<SceneObject>(&o), space.ScreenRect()});
        }
        for (Transform* child : o.transform().children()) {
            SceneObject& c = child->object();
            // Skipping a child skips its whole subtree, for drawing and for hits alike.
            if (!c.activeSelf() || c.destroyPending()) continue;
            visit(c, UiSpace::OfChild(space, c), g);
        }
    };
    for (Canvas* canvas : SortedCanvases()) visit(canvas->object(), UiSpace::OfCanvas(*canvas, screen), Group{});
}

void UiSystem::BuildDrawList() {
    drawList_.Clear();
    Collect(&drawList_, nullptr);
}

void UiSystem::Render(World&) { BuildDrawList(); }

SceneObject* UiSystem::HitTest(Vec2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return nullptr;
    std::vector<HitEntry> hits;
    // The layout is walked afresh on each call, so the answer follows the scene as it is now and
    // not the last draw list. The object returned is the one holding the graphic; callers search
    // upwards from it for a handler.
    Collect(nullptr, &hits);
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->object && it->rect.Contains(position)) return it->object.get();
    return nullptr;
}

void UiSystem::SetSelected(SceneObject* object) { selected_ = object; }

std::vector<UiSystem::Element> UiSystem::PointerTargets() {
    std::vector<HitEntry> hits;
    Collect(nullptr, &hits);
    std::vector<Element> out;
    out.reserve(hits.size());
    for (auto& h : hits)
        if (h.object) out.push_back({h.object, h.rect});
    return out;
}

// Reports the hover left by the last pointer event without a new hit test. A hovered object that
// has since been destroyed no longer counts.
bool UiSystem::IsPointerOverElement(int pointerId) const {
    for (const auto& [id, p] : pointers_) {
        if (pointerId != -1 && id != pointerId) continue;
        if (p.data.pointerEnter) return true;
    }
    return false;
}

// Makes the state on first use. References into a std::map survive the adding of other pointers,
// so callers may hold one while handlers run, as long as the map is not cleared.
UiSystem::PointerState& UiSystem::Pointer(int id) {
    PointerState& p = pointers_[id];
    p.data.pointerId = id;
    return p;
}

void UiSystem::UpdateHover(PointerState& p, SceneObject* target) {
    SceneObject* old = p.data.pointerEnter.get();
    if (old == target) return;
    // Exits go to the old element and its ancestors up to the one shared with
    // the new element; enters to the new one and its ancestors up to it.
    SceneObject* common = nullptr;
    // Moving from Panel/A to Panel/B finds Panel as the common object: A gets an exit, B an enter,
    // and Panel hears nothing. With no new target there is no common object, and every ancestor of
    // the old one gets its exit.
    for (Transform* t = old ? &old->transform() : nullptr; t && !common; t = t->parent())
        if (IsAncestorOrSelf(&t->object(), target)) common = &t->object();
    std::vector<Ref<SceneObject>> exits, enters;
    for (Transform* t = old ? &old->transform() : nullptr; t && &t->object() != common; t = t->parent())
        exits.emplace_back(&t->object());
    for (Transform* t = target ? &target->transform() : nullptr; t && &t->object() != common; t = t->parent())
        enters.emplace_back(&t->object());
    // Stored before any handler runs, so handlers already see the new element.
    p.data.pointerEnter = target;
    for (auto& o : exits)
        if (o) Send<PointerExitHandler>(o.get(), [&](PointerExitHandler& h) { h.OnPointerExit(p.data); });
    // The list was built from the bottom up; reading it backwards lets parents be entered before
    // their children, the mirror of the exits.
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        if (*it) Send<PointerEnterHandler>(it->get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void UiSystem::PointerMove(Vec2 position, int pointerId) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    PointerState& p = Pointer(pointerId);
    PointerEventData& e = p.data;
    e.delta = position - e.position;
    e.position = position;
    // Hover is updated whether or not a button is down; the drag part below needs a press that
    // found a drag handler.
    SceneObject* target = HitTest(position);
    e.pointerCurrentRaycast = target;
    UpdateHover(p, target);
    if (!p.down || !e.pointerDrag) return;
    // Distance is measured from the press point, not from the last move, so slow motion adds up.
    // With the default threshold of 10, a press at (100, 100) becomes a drag at (106, 108), which
    // is exactly 10 away.
    if (!e.dragging && glm::length(position - e.pressPosition) >= dragThreshold) {
        e.dragging = true;
        // A press that turned into a drag is no longer a click.
        if (e.pointerPress && e.pointerPress.get() != e.pointerDrag.get()) {
            Send<PointerUpHandler>(e.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress.Reset();
        }
        e.eligibleForClick = false;
        Send<BeginDragHandler>(e.pointerDrag.get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // The move that starts a drag sends OnDrag as well. The drag target is tested again because
    // OnBeginDrag may have destroyed it.
    if (e.dragging && e.pointerDrag) Send<DragHandler>(e.pointerDrag.get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void UiSystem::PointerDown(Vec2 position, int pointerId) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    // Brings the hover and pointerCurrentRaycast up to date, which the lines below take as the
    // pressed element.
    PointerMove(position, pointerId);
    PointerState& p = Pointer(pointerId);
    PointerEventData& e = p.data;
    SceneObject* target = e.pointerCurrentRaycast.get();
    p.down = true;
    e.delta = {0, 0};
    e.pressPosition = position;
    e.dragging = false;
    e.eligibleForClick = true;
    e.used = false;
    // The hit element itself, say a label, while pointerPress becomes the object that handles the
    // press, such as the button around it.
    e.rawPointerPress = target;

    // Selection follows the press: the selectable under it, or nothing.
    SceneObject* selectable = HandlerObject<Selectable>(target);
    if (selectable != selected_.get()) SetSelected(selectable);

    SceneObject* press = SendUpwards<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that takes clicks but not presses must still be remembered, or PointerUp would
    // have nothing to match the click against.
    if (!press) press = HandlerObject<PointerClickHandler>(target);
    e.pointerPress = press;
    // Settled at the press, so the drag stays with this object wherever the pointer goes.
    e.pointerDrag = HandlerObject<DragHandler>(target);
}

void UiSystem::PointerUp(Vec2 position, int pointerId) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    PointerMove(position, pointerId);
    PointerState& p = Pointer(pointerId);
    PointerEventData& e = p.data;
    // A release without a press has only moved the hover.
    if (!p.down) return;
    p.down = false;
    SceneObject* target = e.pointerCurrentRaycast.get();
    if (e.pointerPress) Send<PointerUpHandler>(e.pointerPress.get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs press and release to resolve to the same object. Pressing a button's label and
    // letting go on its background still counts, as both searches lead up to the button.
    SceneObject* clickTarget = HandlerObject<PointerClickHandler>(target);
    if (e.eligibleForClick && e.pointerPress && clickTarget == e.pointerPress.get()) {
        Send<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    } else if (e.dragging && e.pointerDrag) {
        // Dropped: first whatever is under the pointer, then the dragged element.
        SendUpwards<DropHandler>(target, [&](DropHandler& h) { h.OnDrop(e); });
    }
    // Sent after the drop and even when nothing took it. The fields are cleared only afterwards,
    // so that handlers can still read what was pressed and dragged.
    if (e.dragging && e.pointerDrag) Send<EndDragHandler>(e.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
    e.rawPointerPress.Reset();
    if (p.touch || pointerId == kTapPointer) UpdateHover(p, nullptr);  // a lifted finger hovers nothing
}

void UiSystem::Tap(Vec2 position) {
    PointerState& p = Pointer(kTapPointer);
    p.data.position = position;  // no motion from wherever the last tap was
    PointerDown(position, kTapPointer);
    PointerUp(position, kTapPointer);
}

void UiSystem::ReadInput() {
    // Input positions are window points from the top left; the canvas may be
    // laid out for the drawable's pixels (high-density screens), y up.
    const Vec2 window = Input::screenSize();
    const Vec2 canvas = screenSize();
    // With an 800x600 window and a 1600x1200 canvas k is 2, and the window point (100, 50) becomes
    // (200, 1100). An unknown window size leaves the scale at 1.
    const Vec2 k = window.x > 0 && window.y > 0 ? canvas / window : Vec2(1, 1);
    const auto flip = [&](Vec2 top) { return Vec2(top.x * k.x, (window.y - top.y) * k.y); };
    // A locked cursor silences the mouse only; touches are still read below.
    if (Input::cursorLockState() != CursorLockMode::Locked) {
        // The pointer's own buttons: the on-screen Fire button holds Mouse0
        // too, but it is a key for gameplay, not a click here.
        const Vec2 mouse = flip(Input::mousePosition());
        const bool down = Input::GetPointerButton(0);
        // A press that begins on an element is the interface's: gameplay
        // must not also fire or grab with it. One that began elsewhere stays
        // gameplay's wherever it goes.
        for (int button = 0; button <= 2; ++button)
            if (Input::GetPointerButtonDown(button) && HitTest(mouse)) Input::TakePointerPress(button);
        // The edge catches a click that starts and ends within one frame; the comparison with
        // mouseWasDown_ catches a button whose edge was missed, for instance while the cursor was
        // locked. Plain motion is sent only without a press, since PointerDown moves the pointer
        // itself.
        if (Input::GetPointerButtonDown(0) || (down && !mouseWasDown_)) PointerDown(mouse, kMousePointer);
        else if (mouse != lastMouse_) PointerMove(mouse, kMousePointer);
        if (Input::GetPointerButtonUp(0) || (!down && mouseWasDown_)) PointerUp(mouse, kMousePointer);
        mouseWasDown_ = down;
        lastMouse_ = mouse;
    }
    for (const Touch& t : Input::touches()) {
        const int id = UiSystem::TouchPointerId(t.fingerId);
        const Vec2 pos = flip(t.position);
        // Set before the phase is handled, so that PointerUp knows to clear the hover.
        Pointer(id).touch = true;
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(pos, id); break;
            case TouchPhase::Moved: PointerMove(pos, id); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            // A cancelled touch is closed like a lifted one, so that presses and drags get their
            // ending events.
            case TouchPhase::Canceled: PointerUp(pos, id); break;
        }
    }
}

void UiSystem::BeginFrame(World&) {
    if (!readInput) return;
    ReadInput();
    // Runs after the pointer, so navigation starts from the selection a press has just made.
    if (sendNavigationEvents && Input::cursorLockState() != CursorLockMode::Locked) navigation_->ReadInput();
}

void UiSystem::OnSceneUnloading(World&) {
    // No exit, up or end-drag events are sent. A button held across the unload has lost its press,
    // so its release only updates the hover.
    pointers_.clear();
    selected_.Reset();
}

bool UiTap(std::string_view path) {
    World* world = World::CurrentOrNull();
    if (!world) return false;
    SceneObject* target = world->Find(path);
    if (!target || !target->activeInHierarchy()) return false;
    UiSystem& ui = world->System<UiSystem>();
    const auto space = UiSpace::Of(*target, ui.screenSize());
    if (!space) {
        Log::Warning("Tap on '" + std::string(path) + "': it is not on a canvas");
        return false;
    }
    // The tap goes to a screen point, not to the element: if something else covers the centre,
    // that takes it, and the result is still true.
    ui.Tap(space->ScreenRect().center());
    return true;
}

}  // namespace eng
