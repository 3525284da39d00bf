#pragma once
// An animation event hands a message on to another object.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class AnimationEvent : public Component {
public:
    Ref<SceneObject> EventObject;
    std::string eventToSend;

    // Delivers `eventToSend` to every component of EventObject that has it.
    void SendEvent();
};

}  // namespace game
