#pragma once
// Keeps a heartbeat clip playing at a speed that other code may change.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class HeartBeat : public Component {
public:
    Ref<SceneObject> m_animation;  // carries the clip player
    std::string heartAnimation;
    float beatSpeed = 1;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void PlayBeat();
};

}  // namespace game
