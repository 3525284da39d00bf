#pragma once
// Carrying loose physics objects in front of the camera: the grab key picks
// up an object tagged "Grab" or "OnlyGrab" and drops it again, the throw key
// hurls it, the rotate key turns it with swipes and the scroll axis brings
// it nearer or farther. A carried object that gets stuck too far away is
// dropped. Sits with the player's camera registry (ScriptManager).
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/input/KeyCode.h"

namespace eng {
class Camera;
class Collider;
class RigidBody;
}  // namespace eng

namespace game {

class DelayEffect;
class InputManager;
class PlayerFunctions;
class ScriptManager;
class Vesk_GameManager;

class DragRigidbody : public Component {
public:
    Ref<Camera> playerCam;                 // the main camera
    Ref<Vesk_GameManager> gameManager;     // from the registry
    Ref<Component> interact;               // the interaction ray, from the registry (may be empty)
    Ref<InputManager> inputManager;        // from the registry
    Ref<PlayerFunctions> pfunc;            // lean and zoom, off while carrying
    Ref<DelayEffect> delay;                // the arms' lag, off while carrying
    LayerMask CullLayers = LayerMask::Everything();
    std::string GrabLayer = "Interact";
    std::string GrabTag = "Grab";
    std::string OnlyGrabTag = "OnlyGrab";
    float PickupRange = 3.0f;
    float ThrowStrength = 50.0f;
    float DragSpeed = 10.0f;
    float minDistance = 1.5f;
    float maxDistance = 3.0f;
    float maxDistanceGrab = 4.0f;
    float spamWaitTime = 0.5f;
    float distance = 0;
    float rotateSpeed = 10.0f;
    float rotationDeadzone = 0.1f;
    float objectZoomSpeed = 3.0f;
    bool FreezeRotation = true;
    bool enableObjectPull = true;
    bool enableObjectRotation = true;
    bool enableObjectZooming = true;

    // Run-time.
    Ref<SceneObject> objectHeld;
    Ref<SceneObject> objectRaycast;
    bool GrabObject = false;
    bool isObjectHeld = false;
    bool tryPickupObject = false;
    bool isPressed = false;
    bool throwPressed = false;
    bool antiSpam = false;
    KeyCode rotateObject = KeyCode::None;  // binding "Fire"
    KeyCode GrabButton = KeyCode::None;    // binding "Pickup"
    KeyCode ThrowButton = KeyCode::None;   // binding "Throw"
    bool isSet = false;

    void Start() override;
    void Update() override;

    void SetKeys();
    // Picks up the aimed object; false (and one console line) when it cannot be carried.
    bool tryPickObject();
    void holdObject();
    void DropObject();
    void ThrowObject();
    // Whether an object is carried: the examining and dragging components stay idle meanwhile.
    bool CheckHold() const { return isObjectHeld; }

private:
    void Aim();
    void TurnAndZoom();
    // Lets go of the held object's body: what both a drop and a throw do.
    void Release();
    void StartAntiSpam();
    Routine AntiSpam();

    Ref<ScriptManager> registry_;
    Ref<Collider> playerCollider_;
    RoutineId antiSpam_ = 0;
    bool inert_ = false;
    bool thrown_ = false;      // a throw happened last frame
    bool lookLocked_ = false;  // the rotate key locked the look
    bool heldGravity_ = true;  // the body's own settings, given back when it is let go
    int heldConstraints_ = 0;
};

}  // namespace game
