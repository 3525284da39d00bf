#pragma once
// Something the player moves in place: a hinged door, a sliding drawer, a
// lever, a valve wheel or a movable part that fires an event once slid far
// enough. It holds its kind, lock state, sounds and limits, watches its own
// angle or position every frame, and answers the use message "UseObject".
//
// Operated by animation (each use plays the open or the close clip) or by
// dragging (the player holds the use key and swipes; DynamicObjectManager
// turns the swipe into motion). A locked one opens only once its key item
// has been used on it; a jammed one goes through the same key check.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace eng {
class ClipPlayer;
class HingeJoint;
}  // namespace eng

namespace game {

class Inventory;

class DynamicObject : public Component {
public:
    enum class dynamic { Door = 0, Drawer = 1, Lever = 2, Valve = 3, MovableInteract = 4 };
    enum class type { Normal = 0, Locked = 1, Jammed = 2 };
    enum class i_type { Mouse = 0, Animation = 1 };

    static constexpr const char* kDoorLocked = "The door is locked, you need a Key to open!";
    static constexpr const char* kDrawerLocked = "The drawer is locked, you need a Key to open!";
    static constexpr const char* kDoorJammed = "The door is Jammed.";
    static constexpr const char* kDrawerJammed = "The drawer is Jammed.";

    dynamic dynamicType = dynamic::Door;
    type useType = type::Normal;
    i_type interactType = i_type::Mouse;
    Ref<ClipPlayer> m_animationObj;
    std::string useAnim;
    std::string backUseAnim;
    std::vector<Ref<SceneObject>> IgnoreColliders;
    EventHook InteractEvent;
    EventHook DisabledEvent;
    std::string CustomLockedText;
    int keyID = -1;
    std::shared_ptr<AudioClip> UnlockSound;
    std::shared_ptr<AudioClip> LockedTry;
    std::shared_ptr<AudioClip> Open;
    std::shared_ptr<AudioClip> CloseMove;
    std::shared_ptr<AudioClip> Close;
    float soundVolume = 1.0f;
    bool moveX = false;
    float InteractPos = 0;
    float MinMove = 0;
    float MaxMove = 0;
    bool reverseMove = false;
    std::shared_ptr<AudioClip> LeverUpSound;
    bool upLock = false;
    float angleStop = 0;
    std::shared_ptr<AudioClip> valveRotateSound;  // not played
    float valveRotateSpeed = 0;
    float valveRotateTime = 0;

    // Run-time state.
    float angle = 0;
    float leverAngle = 0;
    float rotateValue = 0;
    bool isUnlocked = false;
    bool hasKey = false;
    bool isOpen = false;
    bool isHolding = false;
    bool hold = false;
    bool isInvoked = false;
    Ref<Inventory> inv;
    bool DebugLeverAngle = false;
    bool DebugDoorAngle = false;
    bool onceUnlock = false;
    bool valveInvoked = false;
    bool isPlayed = false;
    float defaultAngle = 0;
    float minCloseAngle = 0;
    float maxCloseAngle = 0;
    Ref<HingeJoint> joint;

    // Objects resting in a drawer, each with the parent it came from.
    struct Resting {
        Ref<SceneObject> object;
        Ref<SceneObject> parent;  // none: it was a root object
    };
    std::vector<Resting> resting;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

    // The use message of the interaction ray.
    void UseObject();
    bool CheckHasKey() const;
    void UnlockDoor();
    void LoadUnlock();
    void ParseUseType(const std::string& value);
    void PushDoor(float velocity);
    void DoorCloseEvent();

    // The hint a drag or a use press shows while it is locked or jammed; ""
    // when it shows none (unlocked, or the key is carried or used).
    std::string LockedHint() const;
    bool IsDrawer() const { return dynamicType == dynamic::Drawer; }
    // Damaged level data (a key no item table has, a missing clip, a hinge
    // without a body) leaves the object as it stands.
    bool inert() const { return inert_; }

private:
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) const;
    void SetHingeFree(bool free);
    void UpdateDoor();
    void UpdateLever();
    void UpdateMovable();
    bool ClipPlaying() const;
    Routine UnlockWait();
    Routine LeverSound();
    Routine LeverEvent();
    bool inert_ = false;
};

ENUM_NAMES(DynamicObject::dynamic, {"Door", DynamicObject::dynamic::Door}, {"Drawer", DynamicObject::dynamic::Drawer},
           {"Lever", DynamicObject::dynamic::Lever}, {"Valve", DynamicObject::dynamic::Valve},
           {"MovableInteract", DynamicObject::dynamic::MovableInteract})
ENUM_NAMES(DynamicObject::type, {"Normal", DynamicObject::type::Normal}, {"Locked", DynamicObject::type::Locked},
           {"Jammed", DynamicObject::type::Jammed})
ENUM_NAMES(DynamicObject::i_type, {"Mouse", DynamicObject::i_type::Mouse},
           {"Animation", DynamicObject::i_type::Animation})

}  // namespace game
