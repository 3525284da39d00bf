#pragma once
// Working the interface without a pointer: the selected element moves with
// the arrow keys or a controller's pad to the nearest element that way,
// Submit ("Submit": Return, keypad Enter, the controller's A) works it and
// Cancel ("Cancel": Escape, the controller's B) backs out.
//
// Only elements a pointer could reach take part: interactable, showing, and
// not covered at their centre by something drawn over them, so an open
// panel or drop-down list keeps the focus inside itself. With nothing
// selected, the first move selects the first element drawn (the panel's
// first in its own order).
//
// Working the selection: a button or toggle is clicked; a drop-down opens
// its list, where up and down pick a row and Submit chooses it (Cancel
// closes it); left and right move a horizontal slider by a twentieth of its
// range (whole steps for whole numbers). Cancel presses the nearest
// CancelTarget button whose panel holds the selection, else the topmost one.
//
// The UiSystem runs it each frame while the cursor is not locked to the
// view (menus free it); tests call Move, Submit and Cancel directly.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

namespace eng {

class Dropdown;
class SceneObject;
class Selectable;
class UiSystem;

enum class MoveDirection { Left, Right, Up, Down };

class FocusNavigation {
public:
    explicit FocusNavigation(UiSystem& ui) : ui_(ui) {}

    // Reads this frame's navigation keys and acts on them.
    void ReadInput();

    void Move(MoveDirection direction);
    void Submit();
    void Cancel();

    struct Candidate {
        Selectable* selectable;
        UiRect rect;
    };
    // What the focus may go to now, in drawing order.
    std::vector<Candidate> Candidates();

    // The highlighted row of an open drop-down list (-1 when none is open).
    int listRow() const { return listRow_; }

private:
    Dropdown* OpenDropdown() const;
    void MoveInList(Dropdown& dropdown, int step);
    static SceneObject* Best(const std::vector<Candidate>& all, const UiRect& from, MoveDirection direction,
                             const SceneObject* self);

    UiSystem& ui_;
    int listRow_ = -1;
    Ref<Dropdown> listOwner_;
};

}  // namespace eng
