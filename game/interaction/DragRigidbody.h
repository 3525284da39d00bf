#pragma once
// Carrying loose physics objects in front of the camera: the grab key picks
// up an object tagged "Grab" or "OnlyGrab" and drops it again, the throw key
// hurls it, the rotate key turns it with swipes and the scroll axis brings
// it nearer or farther. A carried object that gets stuck too far away is
// dropped. Sits below the player's camera registry (ScriptManager).
#include <string>

#include "game/interaction/PlayerHands.h"
#include "platform/input/KeyCode.h"

namespace game {

class DragRigidbody : public PlayerHands {
public:
    std::string GrabLayer = "Interact";
    std::string GrabTag = "Grab";
    std::string OnlyGrabTag = "OnlyGrab";
    float ThrowStrength = 50.0f;
    float DragSpeed = 10.0f;
    float minDistance = 1.5f;
    float maxDistance = 3.0f;
    float maxDistanceGrab = 4.0f;  // farther from the camera than this, it is dropped
    float distance = 0;            // run-time: the carry distance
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
    KeyCode rotateObject = KeyCode::None;  // binding "Fire"
    KeyCode GrabButton = KeyCode::None;    // binding "Pickup"
    KeyCode ThrowButton = KeyCode::None;   // binding "Throw"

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
    void AimAt();
    void TurnAndZoom();
    // Lets go of the held object's body: what both a drop and a throw do.
    void Release();

    bool thrown_ = false;      // a throw happened last frame
    bool lookLocked_ = false;  // the rotate key locked the look
    bool heldGravity_ = true;  // the body's own settings, given back when it is let go
    int heldConstraints_ = 0;
};

}  // namespace game
