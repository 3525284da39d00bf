#pragma once
// What the player hears of a monster: a growl now and then (more often
// while it hunts him), its footfalls and the swing of its blow, which its
// walk, run and attack clips call by name ("Step", "Swing"). The source is
// placed in the world, so the monster is heard through walls before it is
// seen. A dead monster falls silent.
#include <memory>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
}

namespace game {

class ZombieAI;

class MonsterVoice : public Component {
public:
    Ref<ZombieAI> ai;        // taken from this object when not set
    Ref<AudioSource> voice;  // taken from this object when not set
    std::vector<std::shared_ptr<AudioClip>> growls;  // taken in turn
    std::shared_ptr<AudioClip> footstep;
    std::shared_ptr<AudioClip> swing;
    Vec2 growlEvery{5, 9};   // seconds between growls while it walks or waits
    Vec2 huntEvery{1.5f, 3}; // while it runs after the player
    float stepVolume = 0.7f;

    void Start() override;
    void Update() override;
    void Step();
    void Swing();

private:
    bool Silent() const;
    float untilGrowl_ = 0;
    size_t nextGrowl_ = 0;
    bool hushed_ = false;
};

}  // namespace game
