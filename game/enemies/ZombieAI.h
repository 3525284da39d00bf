#pragma once
// The monster's mind: it walks its route, notices the player by sight, by
// closeness or (when clever) after being hurt, runs after him, strikes when
// he is within reach, and when it loses him goes to where he was last seen
// and waits there, or at a patrol point near it. It drives the navigation
// agent and the four bool parameters of its animation state machine.
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng

namespace game {

class AttackTrigger;
class NPCHealth;
class PatrolPoint;
class PlayerController;
class HealthManager;
class WaypointGroup;

class ZombieAI : public Component {
public:
    Ref<NPCHealth> npcHealth;        // taken at start from this object
    Ref<NavAgent> navMeshA;          // taken at start from this object
    Ref<SceneObject> player;         // the object tagged "Player", found at start
    Ref<Animator> zombieAnimator;    // design-time
    LayerMask SearchMask;            // what the line of sight can hit
    LayerMask PlayerMask;            // the player's layers, for the closeness test
    std::vector<Ref<PatrolPoint>> patrolPoints;  // every patrol point of the scene, found at start
    Ref<AttackTrigger> AttackCollider;           // the reach volume
    Ref<WaypointGroup> Waypoints;                // the route
    float zombieFOVAngle = 110;
    float closeRadius = 2.5f;
    float seeDistance = 15;
    int inteligence = 0;  // 0: simple; anything else: clever
    float walkSpeed = 1.5f;
    float runSpeed = 5;
    float patrolPointDetect = 6;
    int patrolTime = 5;
    int patrolPointTime = 6;
    bool randomPatrol = false;
    bool waypointPatrol = false;
    Vec2 AttackDamage{0.3f, 0.6f};  // x: least, y: most damage of one blow
    bool playerStealth = false;
    int patrolRandomTime = 0;
    Vec3 lasSeenPos{0, 0, 0};
    Vec3 patrolPointPos{0, 0, 0};  // zero: none chosen
    float playerDistance = 0;
    int path = 0;  // the current waypoint; design-time start
    bool enableGizmos = false;
    bool isAttracted = false;
    bool playerChased = false;
    bool increase = false;
    bool patrol = false;
    bool patrolPending = false;
    bool goLastPos = false;
    bool isDead = false;

    // The animation parameters; exactly one of them is on at a time.
    static constexpr const char* kParameters[4] = {"Patrol", "isWalking", "isRunning", "isAttacking"};
    static constexpr const char* kAttackState = "Attack";

    void Start() override;
    void Update() override;

    void SetAnimatorState(const std::string& parameter, bool state, bool disableOthers);
    // One blow: hurts the player if he is within reach now.
    void AttackPlayer();
    // On: back to life, animation and agent running. Off: dead, both stopped.
    void StateMachine(bool enabled);
    bool SearchForPlayer();
    bool IsLookingAtPlayer() const;
    bool IsPlayerClose() const;
    bool pathComplete() const;
    void WaypointSequence();
    void NextWaypoint();

    // For a save system: the state in 16 texts, and the two ways back into it.
    std::vector<std::string> GetZombieData() const;
    void GoZombiePatrol();
    void GoZombiePatrolPoint(const Vec3& patrolPoint, const Vec3& lastPos);

protected:
    // Step 3 of the frame, with the player in reach and the agent stopped.
    // This monster strikes at once; the flag is set again by the next physics step.
    virtual void StrikeInReach();
    // The route's waypoint count; `path` brought into 0..count-1 first.
    int RouteLength();

private:
    Routine Idle(float seconds);
    Routine GoToPatrolPoint();
    void Chase();
    void LostChase();
    void Walk(const Vec3& target);
    bool Ready();
    // The route's waypoint at `path`, if there is one.
    SceneObject* CurrentWaypoint();

    Ref<PlayerController> playerController_;
    Ref<HealthManager> playerHealth_;
    bool inert_ = false;         // bad set-up, reported once: stands still for good
    bool offMeshReported_ = false;
    bool emptyRouteReported_ = false;
    // Strikes closer together than this are one run of blows.
    static constexpr float kStrikeRunGap = 0.25f;
    float lastAttackTime_ = -1e9f;
};

// A number as the save data writes it: the shortest text that reads back
// the same float ("1.5", "0", "-3.25").
std::string ZombieNumber(float value);

}  // namespace game
