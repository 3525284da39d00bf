/*
 * Works out an object's combined fade and input lock by walking up from it and reading the enabled
 * groups on the way.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float a = 1.0f;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->object().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Opacities multiply: 0.5 inside 0.5 gives 0.25. A non-finite alpha counts as opaque.
            a *= std::isfinite(g->alpha) ? Mathf::Clamp01(g->alpha) : 1.0f;
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

bool CanvasGroup::InteractableOf(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->object().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // The lock is tested before ignoreParentGroups, so a group that ignores its parents
            // can still lock its own branch.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

REGISTER_COMPONENT(CanvasGroup, t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace eng
