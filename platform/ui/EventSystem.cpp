/*
 * Gives game code static access to the current world's UiSystem, which holds the selection, and
 * hands that system the scene's drag threshold on Awake.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace eng {

void EventSystem::Awake() {
    // A negative or non-finite threshold is ignored, leaving the UiSystem's own value; 0 is
    // accepted.
    if (std::isfinite(pixelDragThreshold) && pixelDragThreshold >= 0)
        world().System<UiSystem>().dragThreshold = pixelDragThreshold;
}

SceneObject* EventSystem::currentSelectedGameObject() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    auto* ui = w->FindSystem<UiSystem>();
    return ui ? ui->selected() : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (World* w = World::CurrentOrNull()) w->System<UiSystem>().SetSelected(object);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    World* w = World::CurrentOrNull();
    // No world or no UiSystem reads as not over anything.
    auto* ui = w ? w->FindSystem<UiSystem>() : nullptr;
    return ui && ui->IsPointerOverElement(pointerId);
}

REGISTER_COMPONENT(EventSystem, t) { t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

}  // namespace eng
