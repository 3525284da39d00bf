/*
 * Gives the player health once and then removes itself. Start climbs from the main camera to the
 * topmost parent and keeps the HealthManager found there; UseObject compares health before and
 * after ApplyHeal to learn whether anything was gained, as that call returns no result.
 */
#include "game/player/Heal.h"

#include "game/player/HealthManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace game {

void Heal::Start() {
    SceneObject* cam = world().FindWithTag("MainCamera");
    if (!cam) {
        Log::Error("Heal on '" + object().name + "': no main camera, so no player to heal");
        return;
    }
    Transform* root = &cam->transform();
    while (root->parent()) root = root->parent();
    hm = Ref<HealthManager>(root->object().GetComponent<HealthManager>());
    if (!hm) Log::Error("Heal on '" + object().name + "': the main camera's root has no HealthManager");
}

void Heal::UseObject() {
    if (!hm) return;
    // Used up only when it healed: at full health the health manager warns,
    // and with no health left it heals nothing.
    const float before = hm->Health;
    hm->ApplyHeal(HealAmout);
    // From 50, an amount of 25 gives 75 and spends the object; an amount of 0 leaves it in place.
    if (!(hm->Health > before)) return;
    // Played at a point in the world, not from this object, which is destroyed next.
    if (HealSound) AudioSource::PlayClipAtPoint(HealSound, transform().position(), 1.0f);
    world().Destroy(&object());
}

REGISTER_COMPONENT(Heal, t) {
    t.Field("HealAmout", &Heal::HealAmout);
    t.Field("HealSound", &Heal::HealSound);
    t.Operation("UseObject", &Heal::UseObject);
}

}  // namespace game
