#pragma once
// A monster's hit points. Shots arrive as "ApplyDamage" sent upwards from
// the collider they hit; each plays the hit sound and tells the AI it was
// hurt. When the points are gone the monster collapses once: its bones
// under `Hips` turn from animated, kinematic triggers into falling solid
// bodies, its AI stops, and the object it guarded (a key) appears.
#include <memory>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class RigidBody;
}

namespace game {

class ZombieAI;

class NPCHealth : public Component {
public:
    Ref<SceneObject> Hips;  // root bone of the ragdoll
    int Health = 100;
    std::shared_ptr<AudioClip> HtAudio;
    std::vector<Ref<RigidBody>> RigidbodyCache;  // every body under Hips, taken at start
    Ref<ZombieAI> ai;         // whichever AI drives this monster, taken at start
    Ref<SceneObject> key;     // shown on death
    bool damageTaken = false;  // set by a hit, cleared by the AI

    void Start() override;
    void Update() override;

    void ApplyDamage(int damage);
    void Ragdoll(bool enabled);

    // Whether the collapse has happened.
    bool collapsed() const { return collapsed_; }

private:
    bool collapsed_ = false;
};

}  // namespace game
