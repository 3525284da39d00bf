/*
 * Common ground for components that hold objects in front of the player. Start fills the empty
 * links from the registry above and sets inert_ if an essential one is still absent. The aiming
 * and turning helpers all work from playerCam, and they use it unchecked, so a derived class must
 * test inert_ before calling them. StartAntiSpam runs a timed routine that raises antiSpam and
 * lowers it again.
 */
#include "game/interaction/PlayerHands.h"

#include <cmath>

#include "game/config/InputManager.h"
#include "game/interaction/InteractManager.h"
#include "game/level/ScriptManager.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/DelayEffect.h"
#include "game/player/PlayerFunctions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace game {

void PlayerHands::Start() {
    registry_ = object().GetComponentInParent<ScriptManager>();
    if (!playerCam) playerCam = Camera::main();
    if (registry_) {
        if (!gameManager) gameManager = registry_->GameManager;
        if (!inputManager) inputManager = registry_->inputManager;
        if (!pfunc) pfunc = registry_->pFunctions;
        if (!interact) interact = registry_->interact;
        // The search includes inactive children, so the effect is found even while its object is
        // switched off.
        if (!delay) delay = registry_->object().GetComponentInChildren<DelayEffect>(true);
    }
    playerCollider_ = transform().root().object().GetComponent<Collider>();
    // Only these four are essential. The input table, the crosshair link, the lag effect and the
    // player's collider may be absent without making the component inert.
    if (!registry_ || !gameManager || !pfunc || !playerCam) {
        Log::Error("Missing one or more scripts in " + object().name);
        inert_ = true;
    }
}

void PlayerHands::CrosshairVisible(bool state) {
    if (interact) interact->CrosshairVisible(state);
}

Vec3 PlayerHands::ViewDirection() const { return playerCam->ViewportPointToRay({0.5f, 0.5f, 0.0f}).direction; }

Vec3 PlayerHands::InFront(float distance) const {
    return playerCam->transform().position() + ViewDirection() * distance;
}

bool PlayerHands::Aim(RaycastHit& hit) const {
    const Ray ray = playerCam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    return Physics::Raycast(ray.origin, ray.direction, hit, PickupRange, CullLayers);
}

void PlayerHands::TurnBySwipe(Transform& held) const {
    auto swipe = [this](const char* axis) {
        const float v = Input::GetAxis(axis);
        // Each axis is tested on its own. With the defaults, a swipe of (0.5, 0.05) turns the
        // object by -5 degrees about the camera's up axis and not at all about its right axis.
        return std::fabs(v) > rotationDeadzone ? v : 0.0f;
    };
    const float x = swipe("Mouse X");
    const float y = swipe("Mouse Y");
    if (x == 0 && y == 0) return;
    const Transform& cam = playerCam->transform();
    const Quat turn = Rotation::AngleAxis(-x * rotateSpeed, cam.up()) * Rotation::AngleAxis(y * rotateSpeed, cam.right());
    // Multiplying from the left applies the turn in world space, so the object follows the swipe
    // however it is already turned.
    held.SetRotation(turn * held.rotation());
}

void PlayerHands::IgnorePlayer(SceneObject& target, bool ignore) {
    Collider* player = playerCollider_.get();
    if (!player) return;
    // Inactive colliders are included, so parts enabled later are covered too. The ignored pairs
    // last until a call with false.
    for (Collider* own : target.GetComponentsInChildren<Collider>(true))
        if (own != player) Physics::IgnoreCollision(*own, *player, ignore);
}

void PlayerHands::StartAntiSpam() {
    // A running wait is stopped first, or it would clear the flag too early. With 0.5 s, calls at
    // 0 and 0.3 s keep antiSpam up until 0.8 s.
    if (antiSpam_) StopRoutine(antiSpam_);
    antiSpam_ = StartRoutine(AntiSpam());
}

Routine PlayerHands::AntiSpam() {
    antiSpam = true;
    co_await Wait::Seconds(spamWaitTime);
    antiSpam = false;
    // Clearing the id tells StartAntiSpam that there is no wait left to stop.
    antiSpam_ = 0;
}

REGISTER_COMPONENT(PlayerHands, t) {
    t.Field("playerCam", &PlayerHands::playerCam);
    t.Field("gameManager", &PlayerHands::gameManager);
    t.Field("inputManager", &PlayerHands::inputManager);
    t.Field("pfunc", &PlayerHands::pfunc);
    t.Field("delay", &PlayerHands::delay);
    t.Field("CullLayers", &PlayerHands::CullLayers);
    t.Field("PickupRange", &PlayerHands::PickupRange);
    t.Field("rotateSpeed", &PlayerHands::rotateSpeed);
    t.Field("rotationDeadzone", &PlayerHands::rotationDeadzone);
    t.Field("spamWaitTime", &PlayerHands::spamWaitTime);
}

}  // namespace game
