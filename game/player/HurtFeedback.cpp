/*
 * Compares health with the previous frame's value, so damage is noticed whatever caused it. The
 * loss feeds the blood amount, and the current level switches the heart object and sets its speed.
 */
#include "game/player/HurtFeedback.h"

#include <algorithm>

#include "game/player/CameraBloodEffect.h"
#include "game/player/HealthManager.h"
#include "game/player/HeartBeat.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void HurtFeedback::Start() {
    if (!health) health = object().GetComponentInParent<HealthManager>();
    // Starting from the current health keeps the first frame from counting as a hit.
    lastHealth_ = health ? health->Health : 0;
    if (heart) heart->object().SetActive(false);
}

void HurtFeedback::Update() {
    if (!health) return;
    const float now = health->Health;
    if (blood) {
        const float lost = lastHealth_ - now;
        float amount = blood->bloodAmount;
        // Losing 10 adds 0.3; losing 25 would add 0.75 but stops at 0.6, which fades out in two
        // seconds.
        if (lost > 0) amount = std::min(bloodMax, amount + lost * bloodPerDamage);
        else amount = std::max(0.0f, amount - bloodFade * Time::deltaTime());
        blood->bloodAmount = amount;
    }
    lastHealth_ = now;
    if (!heart) return;
    const bool heard = now > 0 && now < heartBelow;
    if (heart->object().activeSelf() != heard) heart->object().SetActive(heard);
    // At 15 of 30 the speed is 1 + 1.2 * 0.5 = 1.6. Being heard implies heartBelow is above zero,
    // so the division holds.
    if (heard) heart->beatSpeed = 1.0f + (fastestBeat - 1.0f) * (1.0f - now / heartBelow);
}

REGISTER_COMPONENT(HurtFeedback, t) {
    t.Field("health", &HurtFeedback::health);
    t.Field("blood", &HurtFeedback::blood);
    t.Field("heart", &HurtFeedback::heart);
    t.Field("bloodPerDamage", &HurtFeedback::bloodPerDamage);
    t.Field("bloodMax", &HurtFeedback::bloodMax);
    t.Field("bloodFade", &HurtFeedback::bloodFade);
    t.Field("heartBelow", &HurtFeedback::heartBelow);
    t.Field("fastestBeat", &HurtFeedback::fastestBeat);
}

}  // namespace game
