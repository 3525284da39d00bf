#pragma once
// The player's hands on dynamic objects: while the use key is held on a
// draggable door, drawer, lever or valve, the swipe moves it (a hinge motor
// for doors and levers, a clamped slide for drawers, a timed turn for
// valves) and the view does not turn.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/HingeJoint.h"

namespace game {

class DelayEffect;
class DynamicObject;
class InputManager;
class Vesk_GameManager;

class DynamicObjectManager : public Component {
public:
    Ref<InputManager> inputManager;
    Ref<Vesk_GameManager> gameManager;
    Ref<DynamicObject> dynamic;    // the object being dragged
    float RayLength = 3.0f;
    LayerMask CullLayers = LayerMask::Everything();
    std::string InteractLayer = "Interact";
    std::string DynamicObjectTag;  // the tag a draggable object carries
    float moveDoorSpeed = 1.0f;
    float moveDrawerSpeed = 1.0f;
    float moveLeverSpeed = 1.0f;
    bool isHeld = false;
    Ref<DelayEffect> delay;        // the arms' lag; the one under the player when left out
    float mouse_x = 0;
    float mouse_y = 0;
    float mouselever_y = 0;
    bool firstGrab = false;
    bool isDynamic = false;
    bool isDoor = false;
    bool isLever = false;
    bool isValve = false;
    JointMotor motor;
    Ref<HingeJoint> joint;
    float mouseY = 0;
    bool otherHeld = false;
    Ref<SceneObject> objectRaycast;
    KeyCode UseKey = KeyCode::None;
    bool isSet = false;

    void Start() override;
    void Update() override;

    void SetKeys();
    void grabObject();
    void grabDoor();
    void grabDrawer();
    void grabLever();
    void grabValve();
    void ValvePass();
    void Release();

private:
    void DriveHinge(float velocity, float force);
    void Hint(const std::string& text) const;
    bool wasHeld_ = false;
};

}  // namespace game
