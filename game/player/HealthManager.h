#pragma once
// The player's health: damage from falls and enemies, heals from heal
// objects and the inventory, the read-out on the HUD, and the game-over
// request once health has run out. A rewarded video buys 30 seconds in which
// running out of health opens no game-over panel.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"

namespace game {

class ScriptManager;
class Vesk_GameManager;

class HealthManager : public Component {
public:
    Ref<ScriptManager> scriptManager;  // design-time
    Ref<Vesk_GameManager> gameManager;
    float Health = 100;
    float maximumHealth = 200;
    bool regeneration = false;      // not used
    float regenerationSpeed = 0;    // not used
    Ref<Text> HealthText;
    std::shared_ptr<Texture> PainTexture;  // not used
    Ref<SceneObject> InvincibleBt;
    std::shared_ptr<AudioClip> HealSound;  // not used here: the heal objects play their own
    std::shared_ptr<AudioClip> AudioDamage;
    Color HealtColor{255, 255, 255, 1};
    Color LowHealtColor{0.9f, 0, 0, 1};
    bool isDead = false;                   // not used
    Color CurColor{0, 0, 0, 1};
    float FadeDamage = 0;
    bool isMaximum = false;
    bool isfirst = true;

    static constexpr float kDeadAt = 0.9f;
    static constexpr float kLowHealth = 15.0f;
    static constexpr float kInvincibleSeconds = 30.0f;

    void Start() override;
    void Update() override;

    void ApplyDamage(float damage);
    void ApplyHeal(float heal);
    // Asks for a rewarded video; the reward starts the invincible time.
    void Invincible();
    // The end of the invincible time.
    void invalid();

private:
    void OnInvincibleReward();
    bool deathReported_ = false;
};

// The read-out of a health value: the nearest whole number, halves to the
// even neighbour (42.5 reads 42, 43.5 reads 44).
std::string HealthReadout(float health);

}  // namespace game
