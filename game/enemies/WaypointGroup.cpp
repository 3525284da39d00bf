/*
 * Mirrors the object's children into a list of references, adding just the new ones while the
 * counts agree.
 */
#include "game/enemies/WaypointGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void WaypointGroup::Refresh() {
    const int children = transform().childCount();
    const int listed = static_cast<int>(waypoints.size());
    // A list resized from outside no longer matches childWays, so it is rebuilt too.
    if (children < listed || childWays != listed) {
        waypoints.clear();
        childWays = 0;
    }
    for (int i = childWays; i < children; ++i) {
        waypoints.emplace_back(&transform().GetChild(i)->object());
        ++childWays;
    }
}

REGISTER_COMPONENT(WaypointGroup, t) {}

}  // namespace game
