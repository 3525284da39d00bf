#pragma once
// A wall switch: using it toggles its lights (and the glow of their lamps)
// while the mains are on; without power it only shows the power-off hint.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace eng {
class Light;
}

namespace game {

class Electricity;

class LightSwitch : public Component {
public:
    Ref<Electricity> electricity;  // none: the switch always works
    std::string ElectricityOffHint = "It seems that the electricity is turned off, go outside and turn it on.";
    std::vector<Ref<Light>> switchLight;
    Ref<SceneObject> SwitchAnim;
    std::string AnimSwitchOn;
    std::string AnimSwitchOff;
    std::shared_ptr<AudioClip> SwitchOn;
    std::shared_ptr<AudioClip> SwitchOff;
    bool isOn = false;
    bool canSwitchOn = false;  // run-time

    static constexpr float kVolume = 0.6f;

    void Start() override;
    void Update() override;
    // Sent by the interaction ray.
    void UseObject();

private:
    bool inert_ = false;
};

}  // namespace game
