/*
 * Drives the interface from keys by finding the elements a pointer could hit, then selecting,
 * clicking or adjusting one. ReadInput turns a key press into Cancel, Submit or Move, and each of
 * these serves an open drop-down list before the rest of the screen. Move and Cancel gather the
 * candidates afresh when they need them, so no layout is kept between calls. What lasts is
 * listOwner_ and listRow_, which tie the highlighted row to its list; the selection itself stays
 * in the UiSystem.
 */
#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CancelTarget.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSpace.h"
#include "platform/ui/UiSystem.h"

namespace eng {
namespace {

Selectable* SelectableOf(SceneObject* object) {
    // A pointer target may be a child of the control, such as a label, so the search climbs to the
    // nearest active Selectable.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->object().GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Clicks the object as a pointer would, without one.
void Click(SceneObject& object, Vec2 at) {
    PointerEventData e;
    e.pointerId = -200;
    e.position = e.pressPosition = at;
    e.pointerPress = &object;
    e.eligibleForClick = true;
    Ref<SceneObject> guard(&object);
    std::vector<Ref<Component>> receivers;
    // Receivers are gathered before any is called, because a handler may destroy or disable the
    // object or its components; each is checked again before its turn.
    for (auto& c : object.components())
        if (dynamic_cast<PointerClickHandler*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        if (!guard) return;
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) dynamic_cast<PointerClickHandler*>(c)->OnPointerClick(e);
    }
}

Vec2 Direction(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Up: return {0, 1};
        case MoveDirection::Down: return {0, -1};
    }
    return {0, 0};
}

bool Horizontal(const Slider& s) {
    return s.direction == SliderDirection::LeftToRight || s.direction == SliderDirection::RightToLeft;
}

}  // namespace

std::vector<FocusNavigation::Candidate> FocusNavigation::Candidates() {
    std::vector<Candidate> out;
    for (const UiSystem::Element& e : ui_.PointerTargets()) {
        Selectable* s = SelectableOf(e.object.get());
        if (!s || !s->IsInteractable()) continue;
        // Several pointer targets can lead to one Selectable; it is listed once, at its first
        // place in drawing order.
        if (std::any_of(out.begin(), out.end(), [s](const Candidate& c) { return c.selectable == s; })) continue;
        const auto space = UiSpace::Of(s->object(), ui_.screenSize());
        if (!space) continue;
        const UiRect rect = space->ScreenRect();
        // Covered at its centre by something drawn over it: not reachable now.
        if (SelectableOf(ui_.HitTest(rect.center())) != s) continue;
        out.push_back({s, rect});
    }
    return out;
}

SceneObject* FocusNavigation::Best(const std::vector<Candidate>& all, const UiRect& from, MoveDirection direction,
                                   const SceneObject* self) {
    const Vec2 dir = Direction(direction);
    const Vec2 origin = from.center();
    SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        if (&c.selectable->object() == self) continue;
        const Vec2 to = c.rect.center() - origin;
        // The direction has length 1, so this dot product is the distance ahead; the cross product
        // below is the distance to the side.
        const float along = to.x * dir.x + to.y * dir.y;
        // Rules out elements behind, level with the start, or no more than one pixel ahead.
        if (along <= 1.0f) continue;
        const float across = std::abs(to.x * dir.y - to.y * dir.x);
        // Straight ahead beats a little nearer off to the side.
        const float score = along + 2.5f * across;
        // An element 100 ahead with no offset scores 100 and beats one 60 ahead and 20 aside, at
        // 60 + 50 = 110. A tie keeps the one drawn first.
        if (score < bestScore) {
            bestScore = score;
            best = &c.selectable->object();
        }
    }
    return best;
}

Dropdown* FocusNavigation::OpenDropdown() const {
    // Considers just the control the selection belongs to; a list opened by another drop-down is
    // not found here.
    Selectable* s = SelectableOf(ui_.selected());
    auto* d = dynamic_cast<Dropdown*>(s);
    return d && d->IsExpanded() ? d : nullptr;
}

void FocusNavigation::MoveInList(Dropdown& dropdown, int step) {
    SceneObject* list = dropdown.list();
    if (!list) return;
    std::vector<DropdownItem*> rows;
    // Child order is the order Show creates the rows in, so a position in rows equals the option's
    // index.
    for (Transform* child : list->transform().children())
        if (auto* row = child->object().GetComponent<DropdownItem>()) rows.push_back(row);
    if (rows.empty()) return;
    // The first call for a list highlights the chosen option and ignores the step; later calls
    // move by the step and stop at either end.
    if (listOwner_.get() != &dropdown) {
        listOwner_ = &dropdown;
        listRow_ = dropdown.value;
    } else {
        listRow_ = std::clamp(listRow_ + step, 0, static_cast<int>(rows.size()) - 1);
    }
    // The rows' own pointer handlers do the highlighting, and they ignore the event, so an empty
    // one will do.
    PointerEventData e;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(i) == listRow_) rows[i]->OnPointerEnter(e);
        else rows[i]->OnPointerExit(e);
    }
}

void FocusNavigation::Move(MoveDirection direction) {
    if (Dropdown* open = OpenDropdown()) {
        if (direction == MoveDirection::Up || direction == MoveDirection::Down)
            MoveInList(*open, direction == MoveDirection::Down ? 1 : -1);
        // Left and Right end here too, so the focus cannot leave an open list.
        return;
    }
    const std::vector<Candidate> all = Candidates();
    if (all.empty()) return;
    SceneObject* current = ui_.selected();
    const auto here = std::find_if(all.begin(), all.end(),
                                   [current](const Candidate& c) { return &c.selectable->object() == current; });
    if (here == all.end()) {
        // Nothing (reachable) is selected: start at the first element drawn.
        ui_.SetSelected(&all.front().selectable->object());
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(here->selectable);
        slider && Horizontal(*slider) && (direction == MoveDirection::Left || direction == MoveDirection::Right)) {
        // A slider from 0 to 200 moves by 10 a press, or by 1 with whole numbers.
        const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 20.0f;
        // True when both sides agree: Right on a left-to-right slider, or Left on a right-to-left
        // one, raises the value.
        const bool increase = (direction == MoveDirection::Right) == (slider->direction == SliderDirection::LeftToRight);
        slider->SetValue(slider->value + (increase ? step : -step));
        return;
    }
    // With nothing in that direction the selection stays where it is.
    if (SceneObject* next = Best(all, here->rect, direction, current)) ui_.SetSelected(next);
}

void FocusNavigation::Submit() {
    if (Dropdown* open = OpenDropdown()) {
        // The row counts only if it belongs to this list; a list with no row highlighted yet
        // closes without a choice.
        if (listOwner_.get() == open && listRow_ >= 0) open->ChooseOption(listRow_);
        else open->Hide();
        listOwner_.Reset();
        listRow_ = -1;
        return;
    }
    SceneObject* current = ui_.selected();
    Selectable* s = SelectableOf(current);
    if (!s || !s->IsInteractable()) return;
    const auto space = UiSpace::Of(s->object(), ui_.screenSize());
    Click(s->object(), space ? space->ScreenRect().center() : Vec2(0, 0));
    // When the click has opened a list, forgetting the old owner first makes MoveInList start at
    // the drop-down's current value.
    if (auto* d = dynamic_cast<Dropdown*>(s); d && d->IsExpanded()) {
        listOwner_.Reset();
        MoveInList(*d, 0);
    }
}

void FocusNavigation::Cancel() {
    if (Dropdown* open = OpenDropdown()) {
        open->Hide();
        listOwner_.Reset();
        listRow_ = -1;
        return;
    }
    const std::vector<Candidate> all = Candidates();
    const SceneObject* current = ui_.selected();
    const Candidate* chosen = nullptr;
    int chosenDepth = -1;
    for (const Candidate& c : all) {
        SceneObject& button = c.selectable->object();
        if (!button.GetComponent<CancelTarget>()) continue;
        // How closely the button's panel holds the selection: deeper wins;
        // a panel that does not hold it counts as 0 (the topmost one then).
        int depth = 0;
        const Transform* panel = button.transform().parent();
        // Climbs from the selection to see whether this button's panel is among its ancestors.
        for (const Transform* t = current ? &current->transform() : nullptr; t && panel; t = t->parent()) {
            if (t != panel) continue;
            // Counts levels from the panel to the root, the panel included: a panel with two
            // ancestors gives 3.
            for (const Transform* up = panel; up; up = up->parent()) ++depth;
            break;
        }
        // Starting from -1 lets a depth of 0 be chosen, and >= gives a tie to the later candidate,
        // the one drawn on top.
        if (depth >= chosenDepth) {
            chosen = &c;
            chosenDepth = depth;
        }
    }
    if (chosen) Click(chosen->selectable->object(), chosen->rect.center());
}

void FocusNavigation::ReadInput() {
    // Each branch returns, so a frame performs one action at most, with Cancel ahead of Submit and
    // both ahead of moves.
    if (Input::GetButtonDown("Cancel")) return Cancel();
    if (Input::GetButtonDown("Submit")) return Submit();
    struct Key {
        KeyCode key, pad;
        MoveDirection direction;
    };
    static constexpr Key kKeys[] = {
        {KeyCode::UpArrow, KeyCode::JoystickButton10, MoveDirection::Up},
        {KeyCode::DownArrow, KeyCode::JoystickButton11, MoveDirection::Down},
        {KeyCode::LeftArrow, KeyCode::JoystickButton12, MoveDirection::Left},
        {KeyCode::RightArrow, KeyCode::JoystickButton13, MoveDirection::Right},
    };
    for (const Key& k : kKeys)
        if (Input::GetKeyDown(k.key) || Input::GetKeyDown(k.pad)) return Move(k.direction);
}

}  // namespace eng
