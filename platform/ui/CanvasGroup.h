#pragma once
// Fades, locks or lets the pointer through a whole branch of the screen.
#include "platform/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;           // multiplies the opacity of everything below
    bool interactable = true;     // false: buttons, sliders... below ignore input
    bool blocksRaycasts = true;   // false: the pointer passes through to what is behind
    bool ignoreParentGroups = false;

    // Combined over an object and its ancestors (up to a group that ignores its parents).
    static float AlphaOf(const SceneObject& object);
    static bool InteractableOf(const SceneObject& object);
};

}  // namespace eng
