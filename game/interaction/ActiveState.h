#pragma once
// Answers whether an object is active (a binding asks before it acts).
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class ActiveState : public Component {
public:
    Ref<SceneObject> ItemGO;

    bool activeState();
};

}  // namespace game
