/*
 * Carries, turns, zooms and throws physics objects for the player. GrabObject is what the player
 * wants and isObjectHeld what is true; Update compares the two each frame to pick up, carry or
 * drop. AimAt runs last, so a grab uses the target found on an earlier frame. tryPickObject saves
 * the body's settings and switches off parts of the HUD and player control, and every way of
 * letting go passes through Release to restore them.
 */
#include "game/interaction/DragRigidbody.h"

#include <algorithm>

#include "game/config/InputManager.h"
#include "game/interaction/InteractManager.h"
#include "game/interaction/DragDistance.h"
#include "game/level/ScriptManager.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/DelayEffect.h"
#include "game/player/PlayerFunctions.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

namespace game {

void DragRigidbody::SetKeys() {
    ReadBoundKeys(inputManager.get(), isSet, [this](const InputManager& inputs) {
        rotateObject = inputs.GetKeyCode("Fire");
        GrabButton = inputs.GetKeyCode("Pickup");
        ThrowButton = inputs.GetKeyCode("Throw");
    });
}

void DragRigidbody::Update() {
    if (inert_) return;
    // Published before this frame's input, and even while paused, so the others see the state the
    // previous Update left.
    gameManager->isHeld = isObjectHeld;
    if (interact) interact->isHeld = isObjectHeld;
    SetKeys();
    if (gameManager->isPaused) return;

    isPressed = Input::GetKey(GrabButton);
    // One press picks up and the next lets go. Both need a target in objectRaycast, which is why
    // AimAt keeps it during a carry.
    if (objectRaycast && !antiSpam && Input::GetKeyDown(GrabButton)) GrabObject = !GrabObject;

    if (GrabObject && !isObjectHeld) {
        tryPickupObject = tryPickObject();
        // An object that cannot be carried ends the attempt at once, so that
        // the key can start a new one (and the console hears of it once).
        if (!tryPickupObject) GrabObject = false;
    } else if (GrabObject) {
        holdObject();
    } else if (isObjectHeld) {
        DropObject();
    }

    // Reached on the first unpaused frame after a throw, since thrown_ is set further down.
    // DropObject enables pfunc itself; ThrowObject leaves that to this step.
    if (thrown_) {
        thrown_ = false;
        Log::Info("Throw");
        if (pfunc) pfunc->SetEnabled(true);
    }
    throwPressed = Input::GetKey(ThrowButton);
    if (isObjectHeld && Input::GetKeyDown(ThrowButton)) {
        isObjectHeld = false;
        ThrowObject();
        thrown_ = true;
    }

    AimAt();
}

void DragRigidbody::AimAt() {
    RaycastHit hit;
    if (Aim(hit)) {
        SceneObject* o = hit.gameObject();
        if (o->layer == Layers::NameToLayer(GrabLayer)) {
            if (o->CompareTag(GrabTag) || o->CompareTag(OnlyGrabTag)) {
                objectRaycast = o;
                gameManager->canGrab = true;
            }
        } else if (!tryPickupObject) {
            // Cleared only when nothing is carried: losing the target during a carry would leave
            // the grab key unable to drop the object.
            objectRaycast = nullptr;
            gameManager->canGrab = false;
        }
    } else if (!tryPickupObject) {
        objectRaycast = nullptr;
        gameManager->canGrab = false;
    } else {
        return;
    }
    if (isObjectHeld) TurnAndZoom();
}

void DragRigidbody::TurnAndZoom() {
    SceneObject* held = objectHeld.get();
    if (!held) return;
    if (enableObjectRotation && Input::GetKey(rotateObject)) {
        // The physics must not spin the body against the player's turning. The freeze outlasts the
        // key press and ends when Release restores the saved constraints.
        if (auto* body = held->GetComponent<RigidBody>()) body->SetFreezeRotation(true);
        gameManager->LockStates(true, false, false, false, BlurLevel::None);
        // Remembered so that Release knows whether it has a lock to lift.
        lookLocked_ = true;
        TurnBySwipe(held->transform());
    } else {
        gameManager->LockStates(false, false, false, false, BlurLevel::None);
        lookLocked_ = false;
    }
    // One frame's scroll may leave it past a limit until the next frame's clamp.
    // An object with a distance of its own is always held there.
    if (enableObjectZooming && !held->GetComponent<DragDistance>())
        distance = std::clamp(distance, minDistance, maxDistance) + Input::GetAxis("Mouse ScrollWheel") * objectZoomSpeed;
}

// Returns false with objectHeld cleared when the target is gone or has no rigid body; the HUD and
// the player's controls are untouched by then.
bool DragRigidbody::tryPickObject() {
    StartAntiSpam();
    objectHeld = objectRaycast;
    SceneObject* o = objectHeld.get();
    RigidBody* body = o ? o->GetComponent<RigidBody>() : nullptr;
    if (!body) {
        if (o) Log::Error(o->name + " need Rigidbody Component to pickup");
        objectHeld = nullptr;
        return false;
    }
    if (enableObjectPull) {
        if (auto* fixed = o->GetComponent<DragDistance>()) {
            distance = fixed->dragDistance;
        } else {
            // With a maxDistance of 3, an object 1.8 away stays at 1.8, while one 2.5 away is over
            // the limit of 2 and is pulled in to minDistance + 0.25.
            const float d = Vector3::Distance(transform().position(), o->transform().position());
            distance = d <= maxDistance - 1 ? d : minDistance + 0.25f;
        }
    }
    // Both settings must be saved before the lines below change them, or Release would restore the
    // carried state.
    heldGravity_ = body->useGravity;
    heldConstraints_ = body->constraints;
    body->useGravity = false;
    if (FreezeRotation) body->SetFreezeRotation(true);
    // Release reverses the switches from here on, apart from the hidden prompts and pfunc.
    // Anything new switched off here needs its counterpart there.
    if (delay) delay->isEnabled = false;
    gameManager->UIPreventOverlap(true);
    gameManager->ShowGrabSprites();
    gameManager->HideSprites(spriteType::Examine);
    // The aimed object's prompts would stay up while it is carried: the hub ignores new ones meanwhile.
    gameManager->HideSprites(spriteType::Interact);
    CrosshairVisible(false);
    pfunc->SetEnabled(false);
    registry().SetScriptEnabledGlobal = false;
    IgnorePlayer(*o, true);
    isObjectHeld = true;
    return true;
}

void DragRigidbody::holdObject() {
    SceneObject* o = objectHeld.get();
    RigidBody* body = o ? o->GetComponent<RigidBody>() : nullptr;
    if (!body) {
        DropObject();  // destroyed while carried
        return;
    }
    // The speed grows with the gap: 0.2 units off at a DragSpeed of 10 gives 2 units per second,
    // so the object slows as it arrives. Moving it by velocity leaves collisions to the physics.
    body->SetVelocity((InFront(distance) - o->transform().position()) * DragSpeed);
    // An object caught behind something is let go once the camera is farther from it than
    // maxDistanceGrab.
    if (Vector3::Distance(playerCam->transform().position(), o->transform().position()) > maxDistanceGrab) DropObject();
}

// Shared by dropping and throwing. It leaves isObjectHeld and pfunc to the callers, and still
// restores the HUD and controls when the held object has been destroyed.
void DragRigidbody::Release() {
    gameManager->UIPreventOverlap(false);
    gameManager->HideSprites(spriteType::Grab);
    CrosshairVisible(true);
    if (SceneObject* o = objectHeld.get()) {
        if (auto* body = o->GetComponent<RigidBody>()) {
            body->useGravity = heldGravity_;
            body->constraints = heldConstraints_;
        }
        IgnorePlayer(*o, false);
    }
    // Letting go while turning the object must not leave the look locked.
    if (lookLocked_) gameManager->LockStates(false, false, false, false, BlurLevel::None);
    lookLocked_ = false;
    registry().SetScriptEnabledGlobal = true;
    if (delay) delay->isEnabled = true;
    objectHeld = nullptr;
    objectRaycast = nullptr;
    // The wish is cleared too; otherwise the next Update would see GrabObject without a held
    // object and try to pick up again.
    GrabObject = false;
    tryPickupObject = false;
    isPressed = false;
}

void DragRigidbody::DropObject() {
    Release();
    if (pfunc) pfunc->SetEnabled(true);
    isObjectHeld = false;
}

void DragRigidbody::ThrowObject() {
    // The push comes before Release, which clears objectHeld. A ThrowStrength of 5 gives a force
    // of 50 along the view direction.
    if (SceneObject* o = objectHeld.get())
        if (auto* body = o->GetComponent<RigidBody>()) body->AddForce(ViewDirection() * ThrowStrength * 10.0f);
    Release();  // lean and zoom come back on the next frame
}

REGISTER_COMPONENT(DragRigidbody, t) {
    // Includes what PlayerHands registers, so its fields can be set on this component as well.
    t.Base<PlayerHands>();
    t.Field("GrabLayer", &DragRigidbody::GrabLayer);
    t.Field("GrabTag", &DragRigidbody::GrabTag);
    t.Field("OnlyGrabTag", &DragRigidbody::OnlyGrabTag);
    t.Field("ThrowStrength", &DragRigidbody::ThrowStrength);
    t.Field("DragSpeed", &DragRigidbody::DragSpeed);
    t.Field("minDistance", &DragRigidbody::minDistance);
    t.Field("maxDistance", &DragRigidbody::maxDistance);
    t.Field("maxDistanceGrab", &DragRigidbody::maxDistanceGrab);
    t.Field("objectZoomSpeed", &DragRigidbody::objectZoomSpeed);
    t.Field("FreezeRotation", &DragRigidbody::FreezeRotation);
    t.Field("enableObjectPull", &DragRigidbody::enableObjectPull);
    t.Field("enableObjectRotation", &DragRigidbody::enableObjectRotation);
    t.Field("enableObjectZooming", &DragRigidbody::enableObjectZooming);
}

}  // namespace game
