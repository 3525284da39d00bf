#include "game/enemies/NPCHealth.h"

#include <algorithm>
#include <climits>

#include "game/enemies/ZombieAI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RigidBody.h"

namespace game {
namespace {

// The player's own collider: on the root of the main camera.
Collider* PlayerCollider(World& world) {
    SceneObject* camera = world.FindWithTag("MainCamera");
    return camera ? camera->transform().root().object().GetComponent<Collider>() : nullptr;
}

}  // namespace

void NPCHealth::Start() {
    RigidbodyCache.clear();
    if (Hips) {
        for (RigidBody* body : Hips->GetComponentsInChildren<RigidBody>(true)) RigidbodyCache.emplace_back(body);
    } else {
        Log::Warning("NPCHealth on '" + object().name + "' has no Hips: it will not fall as a ragdoll");
    }
    // Either AI variant; a monster without one has nothing to switch off.
    ai = GetComponent<ZombieAI>();
    Ragdoll(false);
    if (Collider* own = PlayerCollider(world())) {
        for (const auto& body : RigidbodyCache)
            if (body)
                if (Collider* bone = body->object().GetComponent<Collider>()) Physics::IgnoreCollision(*own, *bone);
    }
}

void NPCHealth::Update() {
    if (Health > 0) return;
    Health = 0;
    // The collapse happens once; doing it again every frame would keep
    // resetting the fallen bodies and the key.
    if (collapsed_) return;
    collapsed_ = true;
    Ragdoll(true);
    if (key) key->SetActive(true);
}

void NPCHealth::ApplyDamage(int damage) {
    if (Health < 1) return;
    // Held to int range: a message may carry any integer.
    const long long left = static_cast<long long>(Health) - damage;
    Health = static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
    damageTaken = true;
    if (HtAudio) AudioSource::PlayClipAtPoint(HtAudio, transform().position(), 1.0f);
}

void NPCHealth::Ragdoll(bool enabled) {
    if (ai) ai->StateMachine(!enabled);
    // The figure's own ragdoll keeps its bones from colliding with each other
    // and wakes them as they go limp.
    if (auto* figure = GetComponent<eng::Ragdoll>()) figure->SetLimp(enabled);
    for (const auto& body : RigidbodyCache) {
        if (!body) continue;
        body->isKinematic = !enabled;
        body->useGravity = enabled;
        if (Collider* bone = body->object().GetComponent<Collider>()) bone->isTrigger = !enabled;
    }
    if (Collider* own = GetComponent<Collider>()) own->SetEnabled(!enabled);
}

REGISTER_COMPONENT(NPCHealth, t) {
    t.Field("Hips", &NPCHealth::Hips);
    t.Field("Health", &NPCHealth::Health);
    t.Field("HtAudio", &NPCHealth::HtAudio);
    t.Field("key", &NPCHealth::key);
    t.Operation("ApplyDamage", &NPCHealth::ApplyDamage);
    t.Operation("Ragdoll", &NPCHealth::Ragdoll);
}

}  // namespace game
