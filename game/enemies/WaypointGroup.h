#pragma once
// A monster's route: the children of this object, in child order. The list
// follows the children every frame: new children are appended, and when
// some are gone it is built again from the first.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class WaypointGroup : public Component {
public:
    std::vector<Ref<SceneObject>> waypoints;
    int childWays = 0;  // children already listed

    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }
    // Brings the list up to date with the children now.
    void Refresh();
};

}  // namespace game
