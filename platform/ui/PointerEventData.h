#pragma once
// What an element is told about a pointer (mouse or finger) event.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin at the bottom left, y up
    Vec2 delta{0, 0};          // since the previous event of this pointer
    Vec2 pressPosition{0, 0};  // where it went down
    Ref<SceneObject> pointerCurrentRaycast;  // the element under the pointer now
    Ref<SceneObject> pointerEnter;           // the element being hovered
    Ref<SceneObject> pointerPress;           // receives up and click
    Ref<SceneObject> rawPointerPress;        // what was under the pointer when it went down
    Ref<SceneObject> pointerDrag;            // the element being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;

    void Use() { used = true; }
};

}  // namespace eng
