/*
 * Turns input into one capsule move per frame and derives posture, animation, fall damage and
 * pushes from it. Update first checks its links, then takes one of three paths: ladder, ground or
 * air. The ladder path moves the capsule itself and ends the frame; the other two set
 * moveDirection, to which Update applies gravity before the move. The collision flags of that move
 * decide which path the next frame takes. Contacts reported meanwhile are collected in pushes_ and
 * acted on after the move.
 */
#include "game/player/PlayerController.h"

#include <algorithm>

#include "game/player/Footsteps.h"
#include "game/player/HealthManager.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/player/PlayerLinks.h"
#include "game/player/PlayerRandom.h"
#include "platform/core/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleHit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

// About 1 / sqrt(2): with both axes at 1, the walking vector (0.7071, 0.7071) has length 1, so
// diagonal walking is no faster than straight walking.
constexpr float kDiagonal = 0.7071f;
constexpr float kStandHeadroom = 1.6f;
constexpr float kHeadroomProbe = 10.0f;
// Stands in for the distance when the upward cast hits nothing. It has to stay above
// kStandHeadroom, or open sky would keep the player crouched.
constexpr float kHeadroomFree = 3.0f;
constexpr float kPushFactor = 0.1f;

// A level without the named clip keeps its pose instead of warning every frame.
void FadeTo(ClipPlayer& player, const std::string& clip) {
    if (player.State(clip)) player.CrossFade(clip);
}

}  // namespace

void PlayerController::Awake() {
    Analytics::Event("Level" + world().scenes().GetActiveScene().name);
    TakeLinks();
}

// Fills just the links that are still empty, so references set by hand survive and repeated calls
// pick up what was not there before. Awake, Start and Ready rely on this.
void PlayerController::TakeLinks() {
    if (scriptManager) {
        if (!inputManager) inputManager = scriptManager->inputManager;
        if (!switcher) switcher = scriptManager->itemSwitcher;
    }
    // A registry without the switcher: it sits somewhere under the player.
    if (!switcher) switcher = transform().root().object().GetComponentInChildren<ItemSwitcher>(true);
    if (!hm) hm = GetComponent<HealthManager>();
    if (!footsteps) footsteps = GetComponent<Footsteps>();
}

void PlayerController::Start() {
    // Objects built in code get their references after creation.
    TakeLinks();
    myTransform = &object();
    navMeshAgent = GetComponent<NavAgent>();
    if (controller) {
        // Measured from the object's position: a capsule of height 2 gives a ray of 2.1, which
        // reaches past the feet to the ground even on a slope.
        rayDistance = controller->height * 0.5f + 1.1f;
        // Replaces a configured slideLimit whenever a capsule is set. Sliding starts just below
        // the capsule's own limit: a slopeLimit of 45 gives 44.8.
        slideLimit = controller->slopeLimit - 0.2f;
    }
    if (walkRunAnim) {
        walkRunAnim->wrapMode = WrapMode::Loop;
        walkRunAnim->Stop();
    }
    if (cameraAnimations)
        if (ClipState* s = cameraAnimations->State(runAnimation)) s->speed = 0.8f;
}

// Guards the rest of Update, which uses these links without testing them. The gap is logged once,
// not each frame; when all links are present the flag is cleared, so a later loss is reported
// again.
bool PlayerController::Ready() {
    if (!inputManager) TakeLinks();
    std::string missing;
    if (!controller) missing += " the capsule (controller),";
    if (!scriptManager) missing += " the script manager (scriptManager),";
    else if (!inputManager) missing += " the input table of the script manager,";
    if (!walkRunAnim) missing += " the body animation (walkRunAnim),";
    if (!cameraAnimations) missing += " the camera animation (cameraAnimations),";
    if (missing.empty()) {
        reportedMissing_ = false;
        return true;
    }
    if (!reportedMissing_) {
        // Drops the comma that the last entry left behind, since a semicolon follows in the
        // message.
        missing.pop_back();
        Log::Error("PlayerController on '" + object().name + "' needs" + missing + "; the player does not move.");
        reportedMissing_ = true;
    }
    return false;
}

void PlayerController::ReadKeys() {
    ReadBoundKeys(inputManager.get(), isSet, [this](const InputManager& im) {
        ForwardKey = im.GetKeyCodeOr("Forward", KeyCode::W);
        BackwardKey = im.GetKeyCodeOr("Backward", KeyCode::S);
        LeftKey = im.GetKeyCodeOr("Left", KeyCode::A);
        RightKey = im.GetKeyCodeOr("Right", KeyCode::D);
        JumpKey = im.GetKeyCode("Jump");
        RunKey = im.GetKeyCode("Run");
        CrouchKey = im.GetKeyCodeOr("Crouch", KeyCode::LeftControl);
    });
}

// Winds one direction up while its key is held and back to 0 after release. At the default speeds
// inputY needs 0.5 s to reach 1 and about 0.45 s to fall back. The flags mfw, mbw, mr and ml
// record which direction did the winding, so a released key that never moved the value leaves the
// opposite key's ramp alone. Only whether input is zero matters, not its sign.
void PlayerController::GetKeyAxis(const std::string& axis, const std::string& direction, int input) {
    const float dt = Time::deltaTime();
    const bool held = input != 0;
    if (axis == "Y" && direction == "fw") {
        if (held) {
            // A step may overshoot 1; the next held call sets exactly 1. LadderUpdate compares
            // inputY with 1.0f and depends on this.
            if (inputY >= 1) inputY = 1;
            else {
                inputY += dt * startWalkSpeed;
                mfw = true;
            }
        } else if (mfw) {
            if (inputY > 0) inputY -= dt * stopWalkSpeed;
            else {
                // Passing zero ends the ramp: the small overshoot is removed and the flag cleared,
                // so this branch stops touching inputY.
                inputY = 0;
                mfw = false;
            }
        }
    } else if (axis == "Y" && direction == "bw") {
        if (held) {
            if (inputY <= -1) inputY = -1;
            else {
                inputY -= dt * startWalkSpeed;
                mbw = true;
            }
        } else if (mbw) {
            if (inputY < 0) inputY += dt * stopWalkSpeed;
            else {
                inputY = 0;
                mbw = false;
            }
        }
    } else if (axis == "X" && direction == "r") {
        // The sideways ramp winds down as fast as it winds up.
        if (held) {
            if (inputX >= 1) inputX = 1;
            else {
                inputX += dt * startWalkSpeed;
                mr = true;
            }
        } else if (mr) {
            if (inputX > 0) inputX -= dt * startWalkSpeed;
            else {
                inputX = 0;
                mr = false;
            }
        }
    } else if (axis == "X" && direction == "l") {
        if (held) {
            if (inputX <= -1) inputX = -1;
            else {
                inputX -= dt * startWalkSpeed;
                ml = true;
            }
        } else if (ml) {
            if (inputX < 0) inputX += dt * startWalkSpeed;
            else {
                inputX = 0;
                ml = false;
            }
        }
    }
}

// Losing control counts as releasing the four keys, so the ramps wind down instead of freezing at
// their last value. Both directions of an axis are fed each frame because the released one may
// still be unwinding.
void PlayerController::FeedRamps() {
    const bool keys = controllable;
    GetKeyAxis("Y", "fw", keys && Input::GetKey(ForwardKey) ? 1 : 0);
    GetKeyAxis("Y", "bw", keys && Input::GetKey(BackwardKey) ? -1 : 0);
    GetKeyAxis("X", "l", keys && Input::GetKey(LeftKey) ? -1 : 0);
    GetKeyAxis("X", "r", keys && Input::GetKey(RightKey) ? 1 : 0);
}

void PlayerController::Update() {
    if (!Ready()) return;
    const float dt = Time::deltaTime();
    ReadKeys();

    // Read before this frame's move, so it is the speed reached by an earlier one. Animate
    // compares it with the walking speeds.
    velMagnitude = glm::length(controller->velocity());
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    FeedRamps();
    const float diagonal = (h != 0 && v != 0) ? kDiagonal : 1.0f;

    if (onLadder) {
        LadderUpdate();
        // Moves the start of a fall along with the climb, so height lost before grabbing the
        // ladder does not count when the player lets go. Clearing grounded sends the first frame
        // off the ladder through AirborneStep.
        highestPoint = Self().position().y;
        run = false;
        fallDistance = 0;
        grounded = false;
        FadeTo(*walkRunAnim, idleAnimation);
        FadeTo(*cameraAnimations, idleAnimation);
        return;
    }

    if (grounded) GroundedStep(h, v, diagonal);
    else AirborneStep(h, v);

    Animate();
    CrouchToggle();
    Posture(dt);

    // Gravity changes the velocity first, then the velocity is scaled by dt for the move, so
    // moveDirection stays in units per second and carries over between airborne frames.
    moveDirection.y -= gravity * dt;
    if (!controller) return;  // a contact may have removed it during this frame
    // Also drops contacts left from a ladder move, which ends its frame without pushing anything.
    pushes_.clear();
    const unsigned flags = controller->Move(moveDirection * dt);
    grounded = (flags & CollisionFlags::Below) != 0;
    PushTouchedBodies(flags);
}

void PlayerController::GroundedStep(float h, float v, float diagonal) {
    gravity = baseGravity;

    RaycastHit probe;
    // If the ray hits nothing, hit and sliding keep their values from the last frame that found
    // ground.
    if (Physics::Raycast(Self().position(), Vector3::Down(), probe, rayDistance)) {
        hit = probe;
        sliding = Vector3::Angle(probe.normal, Vector3::Up()) > slideLimit;
    }

    if (canRun && state == Standing) run = Input::GetKey(RunKey) && Input::GetKey(ForwardKey) && !Input::GetKey(ZoomKey);

    // Has to come before the sliding branch returns, so that a landing on a steep slope is also
    // handled.
    if (falling) Land();

    if (sliding) {
        // Straight down the slope: the downward reflection of the normal, made
        // orthogonal to it.
        const Vec3 n = Vector3::Normalized(hit.normal);
        // For a 60 degree slope n is (0.87, 0.5, 0). The reflection (0.87, -0.5, 0) minus half of
        // n gives (0.43, -0.75, 0), which normalizes to (0.5, -0.87, 0): 60 degrees downhill.
        Vec3 down(n.x, -n.y, n.z);
        down -= n * glm::dot(n, down);
        moveDirection = Vector3::Normalized(down) * slideSpeed;
        // Leaving here means that walking input and jumping have no effect during a slide.
        return;
    }

    if (state == Crouching) {
        speed = static_cast<float>(crouchSpeed);
        run = false;
    } else {
        // Aiming slows walking to crouchSpeed. The chosen speed stays in the field and also drives
        // air control after takeoff.
        speed = static_cast<float>(run ? runSpeed : (Input::GetKey(ZoomKey) ? crouchSpeed : walkSpeed));
    }
    // A free cursor means a menu is open: no walking, but gravity still holds.
    const Vec3 local = Input::cursorLockState() == CursorLockMode::Locked
                           ? Vec3(h * diagonal, -antiBumpFactor, v * diagonal)
                           : Vec3(0, -antiBumpFactor, 0);
    // The downward part is scaled along with the rest: at walking speed 6 it is 0.75 * 6 = 4.5
    // units per second, which holds the capsule to the ground over bumps and down gentle slopes.
    moveDirection = Self().TransformDirection(local) * speed;

    if (Input::GetKey(JumpKey)) {
        // jumpTimer counts grounded frames with the jump key up. With a factor of 1, the key must
        // be released for at least one such frame between jumps, so holding it does not bounce the
        // player.
        if (static_cast<float>(jumpTimer) >= antiBunnyHopFactor) {
            jumpTimer = 0;
            if (state == Standing) {
                // Overwrites the downward hold from above. With jumpSpeed 8 and gravity 24 the
                // jump rises about 8 * 8 / (2 * 24) = 1.33 units.
                moveDirection.y = jumpSpeed;
            } else {
                // From a crouch the key stands the player up instead of jumping, if there is
                // headroom. The timer is spent either way.
                CheckDistance();
                if (distanceToObstacle > kStandHeadroom) state = Standing;
            }
        }
    } else {
        ++jumpTimer;
    }
}

// Compares the highest point of the fall with the position stored by the last AirborneStep.
// Leaving the ground at 0, peaking at 1.33 and landing at -7 gives 8.33, above the normal
// threshold of 8, and so about 41.7 damage. Damage counts the whole fall, not just the part above
// the threshold. Shorter falls over 0.1 give a softer kick, and smaller drops give none.
void PlayerController::Land() {
    falling = false;
    fallingDamageThreshold = state == Prone ? crouchFDTreshold : normalFDTreshold;
    fallDistance = highestPoint - currentPosition.y;
    if (fallDistance > fallingDamageThreshold) {
        ApplyFallingDamage(fallDistance);
    } else if (fallDistance > 0.1f) {
        if (state < Prone && footsteps) footsteps->StartJumpLand();
        StartRoutine(FallCamera(Vec3(7, PlayerRandom::Range(-1, 1), 0), 0.15f));
    }
}

void PlayerController::AirborneStep(float h, float v) {
    currentPosition = Self().position();
    // The first airborne frame sets the starting height and rising frames lift it; once the player
    // descends, it stays at the peak.
    if (currentPosition.y > lastPosition.y || !falling) highestPoint = currentPosition.y;
    falling = true;
    // Without air control the horizontal velocity from takeoff is kept. With it, x and z are
    // replaced from the axes in local space, so they have to be set before the turn into world
    // space.
    if (airControl) {
        moveDirection.x = h * speed;
        moveDirection.z = v * speed;
        moveDirection = Self().TransformDirection(moveDirection);
    }
}

void PlayerController::Animate() {
    if (grounded) {
        if (velMagnitude > static_cast<float>(crouchSpeed) && !run) {
            // Matches the stride to the ground covered: at 6 units per second with a divisor of 7
            // the clip plays at about 0.86 speed.
            if (ClipState* walk = walkRunAnim->State("Walk")) walk->speed = velMagnitude / adjustAnimSpeed;
            FadeTo(*walkRunAnim, "Walk");
        } else {
            FadeTo(*walkRunAnim, idleAnimation);
        }
        // Comes after the walk choice because the first block fades the body to idle while run is
        // set; this later fade then replaces it.
        if (run && velMagnitude > static_cast<float>(walkSpeed)) {
            FadeTo(*walkRunAnim, "Run");
            FadeTo(*cameraAnimations, runAnimation);
        } else {
            FadeTo(*cameraAnimations, idleAnimation);
        }
    } else {
        FadeTo(*walkRunAnim, idleAnimation);
        FadeTo(*cameraAnimations, idleAnimation);
        run = false;
    }
}

void PlayerController::CrouchToggle() {
    if (!Input::GetKeyDown(CrouchKey)) return;
    // Refreshes distanceToObstacle, which would otherwise date from an earlier check. Crouching
    // needs no room, but standing up under a low ceiling is refused.
    CheckDistance();
    if (state == Standing) state = Crouching;
    else if (state == Crouching && distanceToObstacle > kStandHeadroom) state = Standing;
}

// Lowering the height from 2 to 1.4 and the centre by 0.3 keeps the capsule's bottom 1 unit below
// the position in both postures, so the feet stay put and just the head comes down.
void PlayerController::Posture(float dt) {
    const bool standing = state == Standing;
    const float height = standing ? 2.0f : 1.4f;
    const Vec3 center = standing ? Vec3(0, 0, 0) : Vec3(0, -0.3f, 0);
    // Reshaping rebuilds the collision shape: only when the posture changed.
    if (controller->height != height || appliedHeight_ != height) {
        controller->SetHeight(height);
        appliedHeight_ = height;
    }
    if (controller->center != center || appliedCenter_ != center) {
        controller->SetCenter(center);
        appliedCenter_ = center;
    }
    if (!cameraGO) return;
    Transform& cam = cameraGO->transform();
    Vec3 p = cam.localPosition();
    const float step = dt * static_cast<float>(transitionSpeed);
    if (standing) {
        // Rising from 0.2 to 0.9 at 3 units per second takes about 0.23 s; an overshoot is set to
        // normalHeight on the next frame.
        if (p.y > normalHeight) p.y = normalHeight;
        else if (p.y < normalHeight) p.y += step;
    } else if (p.y != crouchHeight) {
        if (p.y > crouchHeight) p.y -= step;
        if (p.y < crouchHeight) p.y += step;
    }
    if (p != cam.localPosition()) cam.SetLocalPosition(p);
}

// Keeps this frame's height for the next AirborneStep, which tells rising from falling by
// comparing the two.
void PlayerController::LateUpdate() { lastPosition = currentPosition; }

void PlayerController::CheckDistance() {
    if (!controller) return;
    const Vec3 bottom = Self().position() + controller->center - Vec3(0, controller->height * 0.5f, 0);
    RaycastHit above;
    distanceToObstacle = Physics::SphereCast(bottom, controller->radius, Vector3::Up(), above, kHeadroomProbe)
                             ? above.distance
                             : kHeadroomFree;
}

void PlayerController::ApplyFallingDamage(float fallHeight) {
    if (!hm) hm = GetComponent<HealthManager>();
    if (hm) hm->ApplyDamage(fallDamageMultiplier * fallHeight);
    if (state < Prone && footsteps) footsteps->StartJumpLand();
    StartRoutine(FallCamera(Vec3(12, PlayerRandom::Range(-2, 2), 0), 0.1f));
}

// Both nodes turn toward the same end rotation, derived from fallEffect's pose, each from its own
// start. A duration of 0 or less reaches the end in one step. The references are tested on each
// pass because a node may disappear while the routine waits for a frame.
Routine PlayerController::FallCamera(Vec3 tilt, float duration) {
    const Quat s = fallEffect ? fallEffect->transform().localRotation() : Rotation::Identity();
    const Quat sw = fallEffectWeap ? fallEffectWeap->transform().localRotation() : Rotation::Identity();
    const Quat e = s * Rotation::Euler(tilt);
    float t = 0;
    while (t < 1) {
        t = duration > 0 ? t + Time::deltaTime() / duration : 1.0f;
        if (fallEffect) fallEffect->transform().SetLocalRotation(Rotation::Slerp(s, e, t));
        if (fallEffectWeap) fallEffectWeap->transform().SetLocalRotation(Rotation::Slerp(sw, e, t));
        co_await Wait::NextFrame();
    }
}

void PlayerController::LadderUpdate() {
    const float dt = Time::deltaTime();
    Vec3 look = Self().forward();
    if (Camera* main = Camera::main()) look = main->transform().forward();
    else if (SceneObject* tagged = world().FindWithTag("MainCamera")) look = tagged->transform().forward();
    // Looking down the ladder turns "forward" into climbing down.
    Vec3 vertical = Vector3::Normalized(climbDirection) * inputY;
    // The default threshold of -0.4 corresponds to looking about 24 degrees below the horizon.
    if (look.y <= climbDownThreshold) vertical = -vertical;
    // inputY counts here as forward too, so climbing also carries the player the way the body
    // faces.
    lateralMove = Self().TransformDirection(Vec3(inputX, 0, inputY));
    ladderMovement = vertical + lateralMove;
    controller->Move(ladderMovement * climbSpeed * dt);

    const float now = Time::time();
    // Sounds need a fully wound forward ramp, a silent aSource and climbRate seconds since the
    // last one, so at most two a second at 0.5.
    if (inputY == 1.0f && !(aSource && aSource->isPlaying()) && now >= playTime) {
        if (footsteps) footsteps->PlayLadderSound();
        playTime = now + climbRate;
    }
    if (Input::GetKey(JumpKey)) {
        // Keeps OnTriggerEnter from grabbing a ladder again right after the jump. Leaving a
        // ladder's trigger sets it back.
        useLadder = false;
        onLadder = false;
    }
}

void PlayerController::TellSwitcherLadder(bool on) {
    if (!switcher) switcher = transform().root().object().GetComponentInChildren<ItemSwitcher>(true);
    if (switcher) switcher->Ladder(on);
}

void PlayerController::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Ladder") || !useLadder) return;
    TellSwitcherLadder(true);
    onLadder = true;
}

void PlayerController::OnTriggerExit(Collider& other) {
    if (!other.object().CompareTag("Ladder")) return;
    TellSwitcherLadder(false);
    onLadder = false;
    useLadder = true;
}

// Just records the contact, since the collision flags needed to judge it are known after the move.
// Kinematic bodies are skipped because forces do not move them.
void PlayerController::OnCapsuleHit(const CapsuleHit& contact) {
    RigidBody* body = contact.rigidbody;
    if (!body || body->isKinematic) return;
    pushes_.push_back({body, contact.point});
}

void PlayerController::PushTouchedBodies(unsigned flags) {
    // Judged once the move is over, on that move's own contacts: a capsule
    // pressed against a body has almost no measured velocity, so the push
    // uses the velocity it was moved with. Standing on a body (contacts
    // below only) does not push it, nor does the downward part of the move.
    if (flags == CollisionFlags::Below) {
        pushes_.clear();
        return;
    }
    // Walking at 6 units per second gives an impulse of 0.6 per recorded contact, so heavier
    // bodies gain less speed.
    const Vec3 push = Vec3(moveDirection.x, std::max(0.0f, moveDirection.y), moveDirection.z) * kPushFactor;
    for (const Push& p : pushes_)
        if (RigidBody* body = p.body.get(); body && !body->isKinematic)
            body->AddForceAtPosition(push, p.point, ForceMode::Impulse);
    pushes_.clear();
}

// Of the keys, just ZoomKey is registered; the others are filled by ReadKeys from the input table.
REGISTER_COMPONENT(PlayerController, t) {
    t.Field("controller", &PlayerController::controller);
    t.Field("scriptManager", &PlayerController::scriptManager);
    t.Field("crouchSpeed", &PlayerController::crouchSpeed);
    t.Field("walkSpeed", &PlayerController::walkSpeed);
    t.Field("runSpeed", &PlayerController::runSpeed);
    t.Field("jumpSpeed", &PlayerController::jumpSpeed);
    t.Field("climbSpeed", &PlayerController::climbSpeed);
    t.Field("climbRate", &PlayerController::climbRate);
    t.Field("startWalkSpeed", &PlayerController::startWalkSpeed);
    t.Field("stopWalkSpeed", &PlayerController::stopWalkSpeed);
    t.Field("transitionSpeed", &PlayerController::transitionSpeed);
    t.Field("baseGravity", &PlayerController::baseGravity);
    t.Field("fallDamageMultiplier", &PlayerController::fallDamageMultiplier);
    t.Field("normalFDTreshold", &PlayerController::normalFDTreshold);
    t.Field("crouchFDTreshold", &PlayerController::crouchFDTreshold);
    t.Field("doorPush", &PlayerController::doorPush);
    t.Field("slideLimit", &PlayerController::slideLimit);
    t.Field("airControl", &PlayerController::airControl);
    t.Field("normalHeight", &PlayerController::normalHeight);
    t.Field("crouchHeight", &PlayerController::crouchHeight);
    t.Field("slideSpeed", &PlayerController::slideSpeed);
    t.Field("antiBumpFactor", &PlayerController::antiBumpFactor);
    t.Field("antiBunnyHopFactor", &PlayerController::antiBunnyHopFactor);
    t.Field("walkRunAnim", &PlayerController::walkRunAnim);
    t.Field("cameraAnimations", &PlayerController::cameraAnimations);
    t.Field("runAnimation", &PlayerController::runAnimation);
    t.Field("idleAnimation", &PlayerController::idleAnimation);
    t.Field("adjustAnimSpeed", &PlayerController::adjustAnimSpeed);
    t.Field("playerWeapGO", &PlayerController::playerWeapGO);
    t.Field("cameraGO", &PlayerController::cameraGO);
    t.Field("fallEffect", &PlayerController::fallEffect);
    t.Field("fallEffectWeap", &PlayerController::fallEffectWeap);
    t.Field("aSource", &PlayerController::aSource);
    t.Field("climbDownThreshold", &PlayerController::climbDownThreshold);
    t.Field("ZoomKey", &PlayerController::ZoomKey);
}

}  // namespace game
