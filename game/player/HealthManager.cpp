/*
 * Keeps the player's health and acts on it in two places. ApplyDamage and ApplyHeal change the
 * number at once, while Update shows it, snaps it to zero or the maximum and sets isMaximum, which
 * the next heal relies on. The isfirst flag decides whether the game-over panel may open: showing
 * the panel clears it, and so does the invincible reward until its timer ends.
 */
#include "game/player/HealthManager.h"

#include <cmath>
#include <cstdio>

#include "game/flow/LocalizationManager.h"
#include "game/host/Constant.h"
#include "game/level/ScriptManager.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace game {

// Adds a half and rounds down, then corrects exact halves: 0.5 becomes 1, which is odd, so it
// steps back to 0, while 1.5 becomes 2 and stays. NaN and infinity read as "0".
std::string HealthReadout(float health) {
    if (!std::isfinite(health)) return "0";
    // In float, a value just under 0.5 plus 0.5 can round up to 1; double keeps the sum below it.
    const double v = health;
    double r = std::floor(v + 0.5);
    if (r - v == 0.5 && std::fmod(r, 2.0) != 0) r -= 1;  // exactly halfway: the even neighbour
    if (r == 0) r = 0;                                   // no "-0"
    // The largest float has 39 digits before the point, so 64 characters are enough.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", r);
    return text;
}

void HealthManager::Start() {
    if (scriptManager) gameManager = scriptManager->GameManager;
    if (gameManager) HealthText = gameManager->HealthText;
    CurColor = HealtColor;
    FadeDamage = 0;
    LowHealtColor = Color(255, 255, 255, 1);
}

void HealthManager::Update() {
    if (HealthText) {
        HealthText->text = HealthReadout(Health);
        HealthText->color = CurColor;
    }
    if (Health <= kLowHealth) {
        // The weight swings between 0 and 1 about once a second, as 2 pi / 6 is roughly 1.05.
        const float w = Mathf::Clamp01(0.5f + 0.5f * std::cos(6.0f * Time::time()));
        CurColor = Color::Lerp(CurColor, LowHealtColor, w);
    }
    if (FadeDamage > 0) FadeDamage -= Time::deltaTime();
    // A small remainder counts as empty: 10 health less 9.5 damage leaves 0.5, which becomes 0
    // here.
    if (Health <= kDeadAt) {
        // Once per emptying: the event file would otherwise grow by a line every frame.
        if (!deathReported_) Analytics::Event("death" + world().scenes().GetActiveScene().name);
        deathReported_ = true;
        Health = 0;
    } else {
        deathReported_ = false;
    }
    if (Health >= maximumHealth) {
        Health = maximumHealth;
        isMaximum = true;
    } else {
        isMaximum = false;
    }
}

// The hit that empties health only subtracts and returns. The panel is requested by a later hit
// that finds health at zero or below, and only while isfirst is set.
void HealthManager::ApplyDamage(float damage) {
    if (Health > 0) {
        Health -= damage;
        if (AudioDamage) AudioSource::PlayClipAtPoint(AudioDamage, transform().position(), 1.0f);
        FadeDamage = 2;
        return;
    }
    if (!isfirst) return;
    isfirst = false;
    if (Constant* bridge = Constant::instance ? Constant::instance.get() : nullptr) {
        auto& texts = LocalizationManager::GetInstance();
        bridge->showGameOver(texts.Text("gameover"), texts.Text("youdie"), "GAMEMANAGER/Canvas", 0);
    }
    Log::Info("死亡");
}

void HealthManager::ApplyHeal(float heal) {
    if (isMaximum) {
        if (gameManager) gameManager->WarningMessage("You have maximum health");
        return;
    }
    // May overshoot until the next Update trims it: 195 plus 25 is 220, then 200. With no health
    // left, a heal does not revive.
    if (Health > 0) Health += heal;
}

void HealthManager::Invincible() {
    Constant* bridge = Constant::instance ? Constant::instance.get() : nullptr;
    if (!bridge) return;
    Ref<HealthManager> self(this);
    // The reward may arrive long after this call, so the callback holds a Ref and tests it before
    // use.
    bridge->openVideo([self] {
        if (self) self->OnInvincibleReward();
    });
}

void HealthManager::OnInvincibleReward() {
    // Health still falls during this time; only the game-over request is held back.
    isfirst = false;
    if (InvincibleBt) InvincibleBt->SetActive(false);
    if (Constant::instance) Constant::instance->showTip("开启无敌,30S后失效");
    Log::Info("开启无敌");
    // Cancelling first lets a second reward restart the time: rewards at 0 and 20 seconds end at
    // 50, not at 30.
    CancelInvoke("invalid");
    Invoke("invalid", kInvincibleSeconds);
}

void HealthManager::invalid() {
    if (InvincibleBt) InvincibleBt->SetActive(true);
    // Arms the panel again, so if health is still 0 the next hit opens it.
    isfirst = true;
    if (Constant::instance) Constant::instance->showTip("无敌时间已过");
    Log::Info("失效");
}

REGISTER_COMPONENT(HealthManager, t) {
    t.Field("scriptManager", &HealthManager::scriptManager);
    t.Field("Health", &HealthManager::Health);
    t.Field("maximumHealth", &HealthManager::maximumHealth);
    t.Field("regeneration", &HealthManager::regeneration);
    t.Field("regenerationSpeed", &HealthManager::regenerationSpeed);
    t.Field("PainTexture", &HealthManager::PainTexture);
    t.Field("InvincibleBt", &HealthManager::InvincibleBt);
    t.Field("HealSound", &HealthManager::HealSound);
    t.Field("AudioDamage", &HealthManager::AudioDamage);
    t.Field("HealtColor", &HealthManager::HealtColor);
    t.Field("LowHealtColor", &HealthManager::LowHealtColor);
    t.Operation("ApplyDamage", &HealthManager::ApplyDamage);
    t.Operation("ApplyHeal", &HealthManager::ApplyHeal);
    t.Operation("Invincible", &HealthManager::Invincible);
    t.Operation("invalid", &HealthManager::invalid);
}

}  // namespace game
