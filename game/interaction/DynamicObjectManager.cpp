/*
 * Turns the use key and mouse swipes into motion of the DynamicObject at the centre of the view.
 * Update first acts on what an earlier ray found, then reads the mouse and, when nothing is held,
 * casts a new ray. The first frame of a hold only notes the kind of object in grabObject; later
 * frames call the matching grab method, and letting go ends in Release. From firstGrab until
 * Release, dynamic stays on the same object even if the aim wanders off.
 */
#include "game/interaction/DynamicObjectManager.h"

#include "game/config/InputManager.h"
#include "game/interaction/DynamicObject.h"
#include "game/inventory/Inventory.h"
#include "game/level/ScriptManager.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/DelayEffect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace game {

void DynamicObjectManager::Start() {
    // References already set are kept; the registry only fills the empty ones.
    if (auto* registry = GetComponent<ScriptManager>()) {
        if (!inputManager) inputManager = registry->inputManager;
        if (!gameManager) gameManager = registry->GameManager;
    }
    if (!delay) delay = transform().root().object().GetComponentInChildren<DelayEffect>(true);
}

void DynamicObjectManager::SetKeys() {
    ReadBoundKeys(inputManager.get(), isSet, [this](const InputManager& inputs) { UseKey = inputs.GetKeyCode("Use"); });
}

// LockedHint gives an empty text when the key is carried or already used, and then no hint
// appears.
void DynamicObjectManager::Hint(const std::string& text) const {
    if (gameManager && !text.empty()) gameManager->ShowHint(Inventory::Localized(text));
}

void DynamicObjectManager::Update() {
    SetKeys();
    // An object in the grab component's hands keeps these hands off doors.
    otherHeld = gameManager && gameManager->isHeld;

    // isDynamic is needed besides objectRaycast: when the aim moves to something else, dynamic may
    // still point at the earlier object, and this test keeps the key from taking hold of it.
    if (objectRaycast && !otherHeld && isDynamic) isHeld = Input::GetKey(UseKey);
    if (!Input::GetKey(UseKey)) isHeld = false;

    if (isHeld && dynamic) {
        if (!firstGrab) {
            grabObject();
        } else if (isDoor) {
            grabDoor();
        } else if (isLever) {
            grabLever();
        } else if (isValve) {
            grabValve();
        } else {
            // Drawers and movable parts set no kind flag, so both end up here.
            grabDrawer();
        }
    } else if (firstGrab) {
        Release();
    }

    if (isHeld) {
        if (gameManager) gameManager->MouseLookState(false);
        if (delay) delay->isEnabled = false;
        // UpdateLever reads this flag to let a lever resting at its stop move again while it is
        // dragged.
        if (dynamic) dynamic->isHolding = true;
    } else if (wasHeld_) {
        // Look comes back in the frame the drag ends, and only then: other
        // locks (examining, turning a carried object) keep theirs.
        if (gameManager) gameManager->MouseLookState(true);
    }
    if (!isHeld && dynamic) dynamic->isHolding = false;
    wasHeld_ = isHeld;

    // Read after the drag step, so the grab methods work with the swipe of the frame before. With
    // moveDoorSpeed 2 and an axis value of 0.5, mouse_x is 0.5 * 2 * 10 = 10, which grabDoor uses
    // as the motor's target velocity.
    mouse_x = Input::GetAxis("Mouse X") * moveDoorSpeed * 10.0f;
    mouse_y = Input::GetAxis("Mouse Y");
    mouselever_y = Input::GetAxis("Mouse Y") * moveLeverSpeed * 10.0f;

    if (isHeld) return;  // during a hold the ray is ignored: the object stays held
    Camera* cam = Camera::main();
    RaycastHit hit;
    const int interactLayer = Layers::NameToLayer(InteractLayer);
    bool found = false;
    if (cam) {
        const Ray ray = cam->ViewportPointToRay(Vec3(0.5f, 0.5f, 0));
        // Only the nearest hit counts, and its layer is checked afterwards. An object in
        // CullLayers but on another layer therefore blocks whatever stands behind it.
        if (Physics::Raycast(ray.origin, ray.direction, hit, RayLength, CullLayers) && hit.gameObject() &&
            hit.gameObject()->layer == interactLayer) {
            found = true;
            objectRaycast = hit.gameObject();
            auto* d = objectRaycast->GetComponent<DynamicObject>();
            isDynamic = d && !d->inert() && objectRaycast->CompareTag(DynamicObjectTag);
            if (isDynamic && !firstGrab) dynamic = d;
        }
    }
    if (!found && !firstGrab) {
        isDoor = isLever = isValve = false;
        isDynamic = false;
        objectRaycast.Reset();
    }
}

void DynamicObjectManager::grabObject() {
    switch (dynamic->dynamicType) {
        case DynamicObject::dynamic::Door: isDoor = true; break;
        case DynamicObject::dynamic::Lever: isLever = true; break;
        case DynamicObject::dynamic::Valve:
            isValve = true;
            ValvePass();
            break;
        case DynamicObject::dynamic::Drawer:
        case DynamicObject::dynamic::MovableInteract: break;
    }
    firstGrab = true;
}

// The manager's own motor settings replace those of the joint as a whole. The joint is remembered
// as well, because Release needs it to stop the motor.
void DynamicObjectManager::DriveHinge(float velocity, float force) {
    joint = dynamic ? dynamic->GetComponent<HingeJoint>() : nullptr;
    if (!joint) return;
    motor.targetVelocity = velocity;
    motor.force = force;
    joint->motor = motor;
    joint->useMotor = true;
}

void DynamicObjectManager::grabDoor() {
    // Tested on every frame of the hold, so the hint is requested again each time, and dragging
    // begins as soon as the door turns Normal.
    if (dynamic->useType != DynamicObject::type::Normal) {
        Hint(dynamic->LockedHint());
        return;
    }
    if (dynamic->interactType == DynamicObject::i_type::Mouse) DriveHinge(mouse_x, moveDoorSpeed * 10.0f);
}

void DynamicObjectManager::grabDrawer() {
    if (dynamic->useType != DynamicObject::type::Normal) {
        Hint(dynamic->LockedHint());
        return;
    }
    if (dynamic->interactType != DynamicObject::i_type::Mouse) return;
    mouseY = mouse_y * moveDrawerSpeed * (dynamic->reverseMove ? -1.0f : 1.0f);
    Transform& t = dynamic->transform();
    Vec3 p = t.localPosition();
    float& along = dynamic->moveX ? p.x : p.z;
    // Clamped before the move: a drawer may pass a limit by one frame's step
    // and is pulled back on the next.
    along = Mathf::Clamp(along, dynamic->MinMove, dynamic->MaxMove);
    // With MaxMove 0.4, a drawer at 0.39 and a step of 0.03 reaches 0.42; the next dragged frame
    // starts again from 0.4.
    along += mouseY * Time::deltaTime();
    t.SetLocalPosition(p);
}

// No lock test is made, since levers start unlocked whatever their useType.
void DynamicObjectManager::grabLever() {
    if (dynamic->interactType == DynamicObject::i_type::Mouse) DriveHinge(mouselever_y, moveLeverSpeed * 10.0f);
}

// Hands over the progress so far, so a valve let go at 0.4 goes on from there. A finished valve
// gets no slider.
void DynamicObjectManager::ValvePass() {
    if (dynamic->rotateValue < 1.0f && gameManager) gameManager->NewValveSlider(dynamic->rotateValue, dynamic->valveRotateTime);
}

// Progress comes from the slider's value, not from the wheel's angle; the rotation is only what
// the player sees. At 1 the turning stops, and DynamicObject's Update fires the event.
void DynamicObjectManager::grabValve() {
    if (dynamic->rotateValue >= 1.0f) return;
    dynamic->transform().Rotate(Vec3(0, 0, -dynamic->valveRotateSpeed));
    if (gameManager && gameManager->ValveSlider) dynamic->rotateValue = gameManager->ValveSlider->value;
}

// The order matters: the kind flags decide whether a motor has to be stopped, and isHolding must
// be cleared through dynamic, so both are reset only afterwards.
void DynamicObjectManager::Release() {
    StopAllRoutines();
    if (gameManager) gameManager->DisableValveSlider();
    if (delay) delay->isEnabled = true;
    // A released door or lever stops where it is: a motor left running would
    // swing it on by itself.
    if ((isDoor || isLever) && joint) {
        motor.targetVelocity = 0;
        joint->motor = motor;
        joint->useMotor = false;
    }
    if (dynamic) dynamic->isHolding = false;
    dynamic.Reset();
    firstGrab = false;
    isDoor = isLever = isValve = false;
}

REGISTER_COMPONENT(DynamicObjectManager, t) {
    t.Field("inputManager", &DynamicObjectManager::inputManager);
    t.Field("gameManager", &DynamicObjectManager::gameManager);
    t.Field("RayLength", &DynamicObjectManager::RayLength);
    t.Field("CullLayers", &DynamicObjectManager::CullLayers);
    t.Field("InteractLayer", &DynamicObjectManager::InteractLayer);
    t.Field("DynamicObjectTag", &DynamicObjectManager::DynamicObjectTag);
    t.Field("moveDoorSpeed", &DynamicObjectManager::moveDoorSpeed);
    t.Field("moveDrawerSpeed", &DynamicObjectManager::moveDrawerSpeed);
    t.Field("moveLeverSpeed", &DynamicObjectManager::moveLeverSpeed);
    t.Field("delay", &DynamicObjectManager::delay);
}

}  // namespace game
