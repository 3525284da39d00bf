#pragma once
// Damage the player can see and hear: every hit, from a monster or a fall,
// raises the blood overlay on his camera in proportion to the health it
// took, and the overlay fades again; below `heartBelow` health his
// heartbeat is heard, faster the nearer he is to death.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class CameraBloodEffect;
class HealthManager;
class HeartBeat;

class HurtFeedback : public Component {
public:
    Ref<HealthManager> health;      // the player's; found above this object when not set
    Ref<CameraBloodEffect> blood;   // on the main camera
    Ref<HeartBeat> heart;           // its object is shown only while the heart is heard
    float bloodPerDamage = 0.03f;  // overlay added per point of health lost
    float bloodMax = 0.6f;    // the player still sees through the most of it
    float bloodFade = 0.3f;         // overlay lost per second
    float heartBelow = 30;          // health under which the heart is heard
    float fastestBeat = 2.2f;       // the beat's speed at no health left

    void Start() override;
    void Update() override;

private:
    float lastHealth_ = 0;
};

}  // namespace game
