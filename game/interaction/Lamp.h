#pragma once
// A table or ceiling lamp the player switches with the use key. A flickering
// lamp loops its flicker animation while lit; the lamp's glass glows while
// its light shines (unless the lamp is static).
#include <memory>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace eng {
class ClipPlayer;
class Light;
}  // namespace eng

namespace game {

enum class m_lampType { Static = 0, Normal = 1, Flickering = 2 };
ENUM_NAMES(m_lampType, {"Static", m_lampType::Static}, {"Normal", m_lampType::Normal},
           {"Flickering", m_lampType::Flickering})

class Lamp : public Component {
public:
    m_lampType LampType = m_lampType::Normal;
    Ref<Light> switchLight;
    Ref<ClipPlayer> animationObject;  // the flicker
    bool LocalEmission = false;       // the glowing material is on this object, not the light's parent
    bool isOn = false;
    std::shared_ptr<AudioClip> SwitchOn;
    std::shared_ptr<AudioClip> SwitchOff;
    bool canSwitchOn = true;  // not consulted

    static constexpr float kVolume = 0.75f;

    void Start() override;
    void Update() override;

    // Sent by the interaction ray: the other state.
    void UseObject();
    void SwitchLamp(bool on);
    // After a restore: a lit flickering lamp flickers again.
    void OnLoad();

private:
    bool inert_ = false;
};

}  // namespace game
