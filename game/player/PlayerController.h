#pragma once
// Moves the first-person player: walking and running on the stick, crouching,
// jumping, sliding down steep ground, ladders, falls with fall damage and a
// landing kick of the camera, and pushing loose bodies out of the way.
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/config/InputManager.h"
#include "game/config/ParsePrimitives.h"
#include "game/level/ScriptManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"

namespace eng {
class NavAgent;
}

namespace game {

class ItemSwitcher;

class Footsteps;
class HealthManager;

class PlayerController : public Component {
public:
    Kestrune::Parser::ParsePrimitives parser;
    Ref<NavAgent> navMeshAgent;           // not used here
    Ref<CharacterCapsule> controller;     // design-time, required
    Ref<ScriptManager> scriptManager;     // design-time, required
    Ref<ItemSwitcher> switcher;           // the held-item switcher, told about ladders
    Ref<InputManager> inputManager;
    Ref<HealthManager> hm;                // the health on this object; receives fall damage
    Ref<Footsteps> footsteps;

    int crouchSpeed = 4;
    int walkSpeed = 6;
    int runSpeed = 10;
    float jumpSpeed = 8.0f;
    float climbSpeed = 3.0f;
    float climbRate = 0.5f;
    float startWalkSpeed = 2.0f;
    float stopWalkSpeed = 2.2f;
    int transitionSpeed = 3;
    float baseGravity = 24.0f;
    float gravity = 24.0f;
    float fallingDamageThreshold = 0.0f;
    float fallDamageMultiplier = 5.0f;
    float normalFDTreshold = 8.0f;
    float crouchFDTreshold = 4.0f;
    float doorPush = 0.5f;
    float slideLimit = 45.0f;
    bool airControl = false;
    float rayDistance = 0.0f;
    float normalHeight = 0.9f;
    float crouchHeight = 0.2f;
    float fallDistance = 0.0f;
    float slideSpeed = 8.0f;
    float antiBumpFactor = 0.75f;
    float antiBunnyHopFactor = 1.0f;
    bool sliding = false;
    bool falling = false;

    Ref<ClipPlayer> walkRunAnim;      // design-time, required
    Ref<ClipPlayer> cameraAnimations; // design-time, required
    std::string runAnimation = "CameraRun";
    std::string idleAnimation = "IdleAnimation";
    float adjustAnimSpeed = 7.0f;
    Ref<SceneObject> playerWeapGO;
    Ref<SceneObject> cameraGO;
    Ref<SceneObject> fallEffect;
    Ref<SceneObject> fallEffectWeap;
    Ref<AudioSource> aSource;

    // The posture; other components read it as a number.
    enum Posture : int {
        Standing = 0,
        Crouching = 1,
        Prone = 2,  // never entered here; a fall from it has its own threshold (crouchFDTreshold)
    };
    int state = Standing;
    bool onLadder = false;
    Vec3 moveDirection{0, 0, 0};
    bool run = false;
    bool canRun = true;
    bool grounded = false;
    bool controllable = true;
    float speed = 0.0f;
    float velMagnitude = 0.0f;
    Ref<SceneObject> myTransform;
    float distanceToObstacle = 0.0f;
    RaycastHit hit;
    float playTime = 0.0f;
    float climbDownThreshold = -0.4f;
    bool useLadder = true;
    Vec3 climbDirection{0, 1, 0};
    Vec3 lateralMove{0, 0, 0};
    Vec3 ladderMovement{0, 0, 0};
    Vec3 contactPoint{0, 0, 0};
    Vec3 currentPosition{0, 0, 0};
    Vec3 lastPosition{0, 0, 0};
    float highestPoint = 0.0f;
    int jumpTimer = 0;

    // The bound keys; until the input table is read, the usual keys.
    KeyCode ForwardKey = KeyCode::W;
    KeyCode BackwardKey = KeyCode::S;
    KeyCode LeftKey = KeyCode::A;
    KeyCode RightKey = KeyCode::D;
    KeyCode JumpKey = KeyCode::None;
    KeyCode RunKey = KeyCode::None;
    KeyCode CrouchKey = KeyCode::LeftControl;
    KeyCode ZoomKey = KeyCode::Mouse1;
    bool isSet = false;

    float inputY = 0.0f;
    float inputX = 0.0f;
    bool mfw = false;
    bool mbw = false;
    bool ml = false;
    bool mr = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnCapsuleHit(const CapsuleHit& contact) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // One step of a ramped key value. axis "Y" with direction "fw" or "bw",
    // axis "X" with "r" or "l"; input 1 or -1 while the key is held, 0 once released.
    void GetKeyAxis(const std::string& axis, const std::string& direction, int input);
    // Casts the capsule's width upward from its bottom; fills distanceToObstacle.
    void CheckDistance();
    void ApplyFallingDamage(float fallHeight);
    // The landing kick: tilts fallEffect and fallEffectWeap by `tilt` over `duration` seconds.
    Routine FallCamera(Vec3 tilt, float duration);

private:
    void TakeLinks();
    bool Ready();
    void ReadKeys();
    void FeedRamps();
    void LadderUpdate();
    void GroundedStep(float h, float v, float diagonal);
    void AirborneStep(float h, float v);
    void Animate();
    void CrouchToggle();
    void Posture(float dt);
    void Land();
    void TellSwitcherLadder(bool on);
    void PushTouchedBodies(unsigned flags);
    Transform& Self() { return myTransform ? myTransform->transform() : transform(); }

    struct Push {
        Ref<RigidBody> body;
        Vec3 point;
    };
    std::vector<Push> pushes_;  // loose bodies touched during this frame's move
    bool reportedMissing_ = false;
    float appliedHeight_ = -1.0f;
    Vec3 appliedCenter_{0, 0, 0};
};

}  // namespace game
