#pragma once
// The scene's pointer settings and the currently selected element. The
// interface works without one; a scene may carry one to set the drag
// threshold, and game code reads the selection through it.
#include "platform/core/Component.h"

namespace eng {

class EventSystem : public Component {
public:
    float pixelDragThreshold = 10;  // pixels a pointer moves before a press becomes a drag

    void Awake() override;

    // The selection of the current world's interface (null when none).
    static SceneObject* currentSelectedGameObject();
    static void SetSelectedGameObject(SceneObject* object);
    // Whether the mouse (or a finger, by UiSystem::TouchPointerId) is over an element; -1: any.
    static bool IsPointerOverGameObject(int pointerId = -1);
};

}  // namespace eng
