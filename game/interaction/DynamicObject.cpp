/*
 * Keeps the state of one movable part: locked or not, open or closed, held up, finished, and the
 * sounds and events that follow. Start checks the level data and sets the lock; Update then
 * watches the angle, position or valve progress. The swipe itself comes from DynamicObjectManager,
 * which moves the part and writes isHolding and rotateValue here. UseObject handles the key and,
 * for parts operated by clips, plays the clip and starts the routines that finish the job later.
 * isUnlocked gates the clips while useType gates the dragging, so the methods that unlock set
 * both.
 */
#include "game/interaction/DynamicObject.h"

#include <algorithm>
#include <cmath>

#include "game/inventory/Inventory.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"

namespace game {

namespace {
// Searches by object name on each call and gives null when the object or its component is absent,
// so both callers test the result.
Vesk_GameManager* GameManagerOf(World& world) {
    SceneObject* o = world.Find("GAMEMANAGER");
    return o ? o->GetComponent<Vesk_GameManager>() : nullptr;
}
}  // namespace

// A null clip is simply silent, so sound fields may be left empty.
void DynamicObject::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) const {
    if (clip) AudioSource::PlayClipAtPoint(clip, transform().position(), volume);
}

// A lock works by freezing the body's rotation, so neither the hinge motor nor a bump can swing
// the door. The hinge limits apply only while it is free. A missing body or joint is skipped.
void DynamicObject::SetHingeFree(bool free) {
    if (auto* body = GetComponent<RigidBody>()) body->SetFreezeRotation(!free);
    if (joint) joint->useLimits = free;
}

// The order matters: the switch may add to IgnoreColliders, which the collision loop then reads.
// The data checks may set inert_, after which UseObject does nothing and DynamicObjectManager does
// not take the object for dragging.
void DynamicObject::Start() {
    Vesk_GameManager* gm = GameManagerOf(world());
    inv = gm ? gm->inventoryScript : Ref<Inventory>();
    const bool locked = useType != type::Normal;
    const std::string where = "DynamicObject on '" + object().Path() + "'";
    switch (dynamicType) {
        case dynamic::Door:
            if (interactType == i_type::Mouse) {
                joint = GetComponent<HingeJoint>();
                if (!joint) {
                    Transform* parent = transform().parent();
                    Log::Error((parent ? parent->object().name : object().name) + " requires Hinge Joint Component!");
                } else if (!GetComponent<RigidBody>()) {
                    Log::Error(where + ": its hinge has no rigid body to turn, so the door cannot move");
                    inert_ = true;
                } else {
                    SetHingeFree(!locked);
                }
            }
            // Clip-operated doors arrive here directly, having no hinge to set. Jammed starts as
            // not unlocked too, since locked means anything but Normal.
            isUnlocked = !locked;
            break;
        case dynamic::Drawer:
            // The whole hierarchy that holds the camera joins the ignore list, so a drawer sliding
            // out does not push against the player's colliders.
            if (SceneObject* cam = world().FindWithTag("MainCamera"))
                IgnoreColliders.emplace_back(&cam->transform().root().object());
            isUnlocked = !locked;
            break;
        case dynamic::Lever: isUnlocked = true; break;
        case dynamic::Valve:
        case dynamic::MovableInteract: break;
    }
    // Pairs this object's own collider with every collider at or below each listed object. Empty
    // entries are passed over.
    if (auto* mine = GetComponent<Collider>())
        for (auto& other : IgnoreColliders)
            if (other)
                for (Collider* theirs : other->GetComponentsInChildren<Collider>(true)) Physics::IgnoreCollision(*mine, *theirs);

    // Damaged level data: one line each, and the object stays as it is.
    if (keyID != -1 && inv && !inv->GetItem(keyID)) {
        // A keyID of -1 means no key and is not checked; without an inventory the id cannot be
        // checked either.
        Log::Error(where + ": keyID " + std::to_string(keyID) + " names no item of the item table");
        inert_ = true;
    }
    const bool animated = interactType == i_type::Animation && dynamicType != dynamic::Valve &&
                          dynamicType != dynamic::MovableInteract;
    // These are the same kinds for which UseObject plays clips, so only they need a clip player
    // and both clip names.
    if (animated) {
        std::string missing;
        if (!m_animationObj)
            missing = "it has no clip player (m_animationObj)";
        else
            for (const std::string* clip : {&useAnim, &backUseAnim})
                if (!m_animationObj->State(*clip))
                    missing += (missing.empty() ? "" : ", ") + ("its clip player has no clip '" + *clip + "'");
        if (!missing.empty()) {
            Log::Error(where + ": " + missing);
            inert_ = true;
        }
    }
}

// Whatever yaw the object has when it is enabled counts as closed, so a door must stand shut at
// that moment. UpdateDoor measures its opening from defaultAngle.
void DynamicObject::OnEnable() {
    defaultAngle = transform().eulerAngles().y;
    minCloseAngle = defaultAngle - 10;
    maxCloseAngle = defaultAngle + 10;
}

// --- Every frame ----------------------------------------------------------------

void DynamicObject::Update() {
    switch (dynamicType) {
        case dynamic::Door: UpdateDoor(); break;
        case dynamic::Lever: UpdateLever(); break;
        case dynamic::Valve:
            // DynamicObjectManager raises rotateValue while the wheel is turned. The value stays
            // up once the valve is finished, so valveInvoked is what keeps the event to one
            // firing.
            if (rotateValue >= 1.0f && !valveInvoked) {
                InteractEvent.Fire();
                valveInvoked = true;
            }
            break;
        case dynamic::MovableInteract: UpdateMovable(); break;
        case dynamic::Drawer: break;
    }
}

void DynamicObject::UpdateDoor() {
    angle = transform().eulerAngles().y;
    if (DebugDoorAngle && interactType == i_type::Mouse)
        Log::Info("Angle: " + std::to_string(angle) + " , Door Close: " + std::to_string(defaultAngle - 0.5f));
    // For a door isUnlocked outranks useType: once it is set, the next frame makes the door Normal
    // and frees its hinge. That is why UnlockWait, UnlockDoor and LoadUnlock need not touch the
    // hinge themselves.
    if (isUnlocked) {
        useType = type::Normal;
        if (interactType == i_type::Mouse && joint) SetHingeFree(true);
    }
    if (interactType != i_type::Mouse) return;
    // The angle from closed, wrapped: a door closed near 0/360 degrees opens
    // to 359 and below, which an unwrapped comparison would never see.
    const float fromClosed = Mathf::DeltaAngle(defaultAngle, angle);
    // Opening and closing have separate thresholds, so a door trembling near its frame does not
    // repeat its sounds. With defaultAngle 0, a yaw of 357 gives -3 and opens it, 358.5 gives -1.5
    // and changes nothing, and 359.7 gives -0.3 and closes it. Only a turn towards smaller angles
    // counts as opening.
    if (fromClosed <= -2.0f && !isOpen) {
        PlaySound(Open, soundVolume);
        isOpen = true;
    }
    if (fromClosed > -10.0f && fromClosed < 10.0f && fromClosed >= -0.5f && isOpen) {
        PlaySound(Close, soundVolume);
        isOpen = false;
    }
}

void DynamicObject::UpdateLever() {
    const Vec3 euler = transform().localEulerAngles();
    leverAngle = reverseMove ? euler.x : euler.y;
    if (interactType != i_type::Mouse) return;
    if (DebugLeverAngle)
        Log::Info("Stop: " + std::to_string(static_cast<int>(std::nearbyint(leverAngle))) +
                  " Min: " + std::to_string(angleStop - 1) + " Max: " + std::to_string(angleStop + 2));
    if (auto* body = GetComponent<RigidBody>()) {
        // An undragged lever falls back unless it is held up.
        const bool kinematic = upLock ? hold : (!isHolding && hold);
        // hold still has the value of the previous frame here. With upLock a lever at its stop
        // turns kinematic, so the hinge motor can no longer move it. Without upLock it is frozen
        // only while nobody drags it, and a new drag can pull it away again.
        body->isKinematic = kinematic;
        body->useGravity = !hold;
    }
    if (DebugLeverAngle) return;
    // The stop is a window two degrees wide: with angleStop 40 it runs from 40 up to, but not
    // including, 42. InteractEvent fires on every frame inside it and DisabledEvent on every frame
    // outside, so whatever is hooked to them must bear repeated calls. Only the sound is limited,
    // by isPlayed.
    if (leverAngle >= angleStop && leverAngle < angleStop + 2) {
        InteractEvent.Fire();
        if (!isPlayed) {
            PlaySound(LeverUpSound, 1.0f);
            isPlayed = true;
        }
        hold = true;
    } else {
        DisabledEvent.Fire();
        isPlayed = false;
        hold = false;
    }
}

void DynamicObject::UpdateMovable() {
    if (isInvoked) return;
    const Vec3 p = transform().localPosition();
    const float along = moveX ? p.x : p.z;
    if (reverseMove ? along <= InteractPos : along >= InteractPos) {
        InteractEvent.Fire();
        isInvoked = true;
    }
}

// --- Use ------------------------------------------------------------------------------

bool DynamicObject::CheckHasKey() const { return inv && inv->CheckItemIDInventory(keyID); }

// Jammed is tested first, so its text shows even when the key is carried, and CustomLockedText
// does not replace it. hasKey covers the time when the key has left the inventory but UnlockWait
// has not finished.
std::string DynamicObject::LockedHint() const {
    const bool drawer = IsDrawer();
    if (useType == type::Jammed) return drawer ? kDrawerJammed : kDoorJammed;
    if (useType != type::Locked || CheckHasKey() || hasKey) return "";
    if (!CustomLockedText.empty()) return CustomLockedText;
    return drawer ? kDrawerLocked : kDoorLocked;
}

// Without a clip player nothing counts as playing.
bool DynamicObject::ClipPlaying() const { return m_animationObj && m_animationObj->isPlaying(); }

// A press that uses the key does not also open the part: isUnlocked stays false until UnlockWait
// ends, so opening takes a later press.
void DynamicObject::UseObject() {
    Log::Info("UseObject");
    if (inert_) return;
    const bool lockable = dynamicType == dynamic::Door || dynamicType == dynamic::Drawer;
    // onceUnlock shuts this block during the unlock wait. Without it a second press would find the
    // key gone and play the LockedTry sound.
    if (lockable && !isUnlocked && !onceUnlock) {
        const bool carried = CheckHasKey();
        if (LockedTry && !carried) PlaySound(LockedTry, soundVolume);
        if (!inv) {
            Log::Error("Inventory script is not set!");
        } else if (keyID != -1 && carried) {
            // The key item is used up. A part with keyID -1 does not get here and has to be
            // unlocked through UnlockDoor or LoadUnlock.
            hasKey = true;
            PlaySound(UnlockSound, soundVolume);
            StartRoutine(UnlockWait());
            inv->RemoveItem(keyID);
            onceUnlock = true;
        } else if (useType == type::Locked) {
            // A press on a locked door says why it stays shut, whether it is
            // opened by a clip or by dragging.
            if (Vesk_GameManager* gm = GameManagerOf(world())) gm->ShowHint(Inventory::Localized(LockedHint()));
        }
    }

    const bool animated = dynamicType == dynamic::Door || dynamicType == dynamic::Drawer || dynamicType == dynamic::Lever;
    if (interactType != i_type::Animation || !isUnlocked || !animated || !m_animationObj) return;
    // A press while the clip still plays starts nothing: the event routine
    // belongs to a clip that was started, or lever and event fall out of step.
    if (ClipPlaying() || hold) return;
    // isOpen flips when the clip starts, not when it ends, so until then it names the state the
    // part is moving towards.
    if (isOpen) {
        m_animationObj->Play(backUseAnim);
        PlaySound(CloseMove, soundVolume);
        isOpen = false;
    } else {
        m_animationObj->Play(useAnim);
        PlaySound(Open, soundVolume);
        isOpen = true;
        if (dynamicType == dynamic::Lever) StartRoutine(LeverSound());
    }
    // The clip must already be started here, because LeverEvent waits for it to stop. With upLock,
    // hold makes the test above refuse later presses, and UpdateLever does not clear it for a
    // clip-operated lever.
    if (dynamicType == dynamic::Lever) {
        StartRoutine(LeverEvent());
        if (upLock) hold = true;
    }
}

// The lock gives way when the unlock sound is over, or after one second when there is none.
Routine DynamicObject::UnlockWait() {
    co_await Wait::Seconds(UnlockSound ? UnlockSound->length() : 1.0f);
    useType = type::Normal;
    isUnlocked = true;
}

// Started only by the opening branch of UseObject, so the return stroke ends without this sound.
Routine DynamicObject::LeverSound() {
    co_await Wait::Until([this] { return !ClipPlaying(); });
    PlaySound(LeverUpSound, soundVolume);
}

// isInvoked alternates with each use: the first fires InteractEvent, the second DisabledEvent, the
// third InteractEvent again. Firing waits for the end of the clip, so the effect does not run
// ahead of the visible lever.
Routine DynamicObject::LeverEvent() {
    co_await Wait::Until([this] { return !ClipPlaying(); });
    if (isInvoked) {
        DisabledEvent.Fire();
        isInvoked = false;
    } else {
        InteractEvent.Fire();
        isInvoked = true;
    }
}

// Unlocks at once, without key or wait. It does nothing when already unlocked, so the sound is not
// repeated.
void DynamicObject::UnlockDoor() {
    Log::Info("UnlockDoor");
    if (isUnlocked) return;
    PlaySound(UnlockSound, soundVolume);
    useType = type::Normal;
    isUnlocked = true;
}

// Same result as UnlockDoor, but silent.
void DynamicObject::LoadUnlock() {
    Log::Info("LoadUnlock");
    if (isUnlocked) return;
    useType = type::Normal;
    isUnlocked = true;
}

// A name that is not in the enum leaves useType as it was.
void DynamicObject::ParseUseType(const std::string& value) {
    type parsed;
    if (ParseEnum(value, parsed)) useType = parsed;
}

// Sets the speed only; the motor's force stays as configured on the joint. The motor keeps running
// after this call. Only doors operated by dragging get a joint in Start, so others ignore the
// push.
void DynamicObject::PushDoor(float velocity) {
    if (!joint) return;
    joint->useMotor = true;
    joint->motor.targetVelocity = velocity;
}

void DynamicObject::DoorCloseEvent() { PlaySound(Close, soundVolume); }

// --- Objects resting in a drawer ----------------------------------------------------------

void DynamicObject::OnCollisionEnter(const Collision& c) {
    if (!IsDrawer() || !c.rigidbody) return;
    SceneObject* other = &c.rigidbody->object();
    if (other == &object()) return;
    // Repeated contacts with one body must leave a single record. A second one would store the
    // drawer itself as the original parent, and the object could not be given back.
    for (const Resting& r : resting)
        if (r.object.get() == other) return;
    Transform* parent = other->transform().parent();
    // Each object remembers its own parent, so a second one cannot take the
    // first one's place.
    resting.push_back({Ref<SceneObject>(other), Ref<SceneObject>(parent ? &parent->object() : nullptr)});
    other->transform().SetParent(&transform(), true);
}

void DynamicObject::OnCollisionExit(const Collision& c) {
    if (!IsDrawer() || !c.rigidbody) return;
    SceneObject* other = &c.rigidbody->object();
    for (auto it = resting.begin(); it != resting.end(); ++it) {
        if (it->object.get() != other) continue;
        // Back where it came from; a parent that has gone meanwhile leaves it at the top.
        if (other->transform().parent() == &transform())
            other->transform().SetParent(it->parent ? &it->parent->transform() : nullptr, true);
        // The record goes even when the object has meanwhile been given another parent, which is
        // then left alone. Erasing invalidates the iterator, so the loop must end here.
        resting.erase(it);
        return;
    }
}

// Run-time state such as isOpen, hold and rotateValue is not registered; Start derives isUnlocked
// from useType.
REGISTER_COMPONENT(DynamicObject, t) {
    t.Field("dynamicType", &DynamicObject::dynamicType);
    t.Field("useType", &DynamicObject::useType);
    t.Field("interactType", &DynamicObject::interactType);
    t.Field("m_animationObj", &DynamicObject::m_animationObj);
    t.Field("useAnim", &DynamicObject::useAnim);
    t.Field("backUseAnim", &DynamicObject::backUseAnim);
    t.Field("IgnoreColliders", &DynamicObject::IgnoreColliders);
    t.Field("InteractEvent", &DynamicObject::InteractEvent);
    t.Field("DisabledEvent", &DynamicObject::DisabledEvent);
    t.Field("CustomLockedText", &DynamicObject::CustomLockedText);
    t.Field("keyID", &DynamicObject::keyID);
    t.Field("UnlockSound", &DynamicObject::UnlockSound);
    t.Field("LockedTry", &DynamicObject::LockedTry);
    t.Field("Open", &DynamicObject::Open);
    t.Field("CloseMove", &DynamicObject::CloseMove);
    t.Field("Close", &DynamicObject::Close);
    t.Field("soundVolume", &DynamicObject::soundVolume);
    t.Field("moveX", &DynamicObject::moveX);
    t.Field("InteractPos", &DynamicObject::InteractPos);
    t.Field("MinMove", &DynamicObject::MinMove);
    t.Field("MaxMove", &DynamicObject::MaxMove);
    t.Field("reverseMove", &DynamicObject::reverseMove);
    t.Field("LeverUpSound", &DynamicObject::LeverUpSound);
    t.Field("upLock", &DynamicObject::upLock);
    t.Field("angleStop", &DynamicObject::angleStop);
    t.Field("valveRotateSound", &DynamicObject::valveRotateSound);
    t.Field("valveRotateSpeed", &DynamicObject::valveRotateSpeed);
    t.Field("valveRotateTime", &DynamicObject::valveRotateTime);
    t.Field("DebugLeverAngle", &DynamicObject::DebugLeverAngle);
    t.Field("DebugDoorAngle", &DynamicObject::DebugDoorAngle);
    t.Operation("UseObject", &DynamicObject::UseObject);
    t.Operation("UnlockDoor", &DynamicObject::UnlockDoor);
    t.Operation("LoadUnlock", &DynamicObject::LoadUnlock);
    t.Operation("ParseUseType", &DynamicObject::ParseUseType);
    t.Operation("PushDoor", &DynamicObject::PushDoor);
    t.Operation("DoorCloseEvent", &DynamicObject::DoorCloseEvent);
}

}  // namespace game
