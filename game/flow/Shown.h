#pragma once
// Shows or hides an optional scene object: a missing one is skipped.
#include "platform/core/SceneObject.h"

namespace game {

inline void SetShown(eng::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace game
