/*
 * Makes one decision per frame in a fixed order: check that the monster can act, strike if the
 * player is in reach, wait out a running attack animation, then chase, follow up a lost chase or
 * walk the route. The modes hand over through flags: `playerChased` keeps the lost chase going,
 * and `patrol` marks a timed pause during which the route is left alone. Pauses are routines that
 * clear their flags when they finish, so a chase or a strike stops them and clears `patrol`
 * itself. Start must run first, as it finds the agent, the player and the health that Ready tests.
 */
#include "game/enemies/ZombieAI.h"

#include <charconv>

#include "game/enemies/AttackTrigger.h"
#include "game/enemies/EnemyRandom.h"
#include "game/enemies/NPCHealth.h"
#include "game/enemies/PatrolPoint.h"
#include "game/enemies/WaypointGroup.h"
#include "game/player/HealthManager.h"
#include "game/player/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {
namespace {

// An agent comes to rest within a few centimetres of its goal, never on it,
// so a stopping distance of zero still counts as arrived this close.
constexpr float kArrivalSlack = 0.1f;
// Compared with the squared speed, so the real limit is about 0.22 units a second.
constexpr float kStillSpeedSqr = 0.05f;

const char* Word(bool b) { return b ? "True" : "False"; }

}  // namespace

std::string ZombieNumber(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return "0";
    std::string out(text, end);
    // A large or tiny value is written with an exponent: 1e+20 comes out as 1E+20.
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

void ZombieAI::Start() {
    navMeshA = GetComponent<NavAgent>();
    player = world().FindWithTag("Player");
    patrolPoints.clear();
    for (PatrolPoint* p : world().FindObjectsOfType<PatrolPoint>()) patrolPoints.emplace_back(p);
    npcHealth = GetComponent<NPCHealth>();
    if (player) {
        playerController_ = player->GetComponent<PlayerController>();
        playerHealth_ = player->GetComponent<HealthManager>();
    }
    // Listed here so that the first frame has a route whichever component updates first.
    if (Waypoints) Waypoints->Refresh();

    const std::string who = TypeName() + " on '" + object().name + "'";
    if (!navMeshA) {
        Log::Error(who + " has no navigation agent: it stands still");
        inert_ = true;
    } else if (!zombieAnimator || !zombieAnimator->controller) {
        Log::Error(who + " has no animation state machine: it stands still");
        inert_ = true;
    } else {
        // All four parameters must exist as bools, because SetAnimatorState writes to each of
        // them. The first one that fails is named and ends the check.
        for (const char* name : kParameters) {
            const auto* p = zombieAnimator->controller->FindParameter(name);
            if (p && p->type == AnimatorParameterType::Bool) continue;
            Log::Error(who + ": its animation state machine has no bool parameter '" + name + "': it stands still");
            inert_ = true;
            break;
        }
    }
    // These two do not set inert_; Ready tests both references on each frame instead.
    if (!npcHealth) Log::Error(who + " has no NPCHealth: it does nothing");
    if (!player) Log::Warning(who + ": no object is tagged \"Player\"; it does nothing");
}

bool ZombieAI::Ready() {
    // Start sets inert_ when it finds no agent, so that case leaves here before navMeshA is used
    // below.
    if (inert_ || !npcHealth || !player || isDead) return false;
    if (!navMeshA->isOnNavMesh()) {
        // Off a mesh that exists, the agent has said so itself; nobody speaks
        // for a level that has no mesh at all.
        const auto* nav = world().FindSystem<NavigationSystem>();
        if (!offMeshReported_ && !(nav && nav->mesh().IsBuilt()))
            Log::Error(TypeName() + " on '" + object().name + "' stands on no navigation mesh: it stands still");
        // Set even when nothing was logged, so the question is settled the first time the agent is
        // found off the mesh.
        offMeshReported_ = true;
        return false;
    }
    return true;
}

void ZombieAI::Update() {
    AnimatorStateInfo current;
    if (zombieAnimator) current = zombieAnimator->GetCurrentAnimatorStateInfo(0);
    if (!Ready()) return;

    // SearchForPlayer reads the distance and IsPlayerClose the stealth flag, so both are refreshed
    // before any decision.
    playerDistance = Vector3::Distance(transform().position(), player->transform().position());
    playerStealth = playerController_ && playerController_->state == PlayerController::Crouching;

    if (AttackCollider && AttackCollider->PlayerInTrigger) {
        // A GoToPatrolPoint routine left running could switch the animation to "Patrol" in the
        // middle of the attack.
        StopAllRoutines();
        // The stopped routine can no longer clear this flag, and while it is set the route is not
        // walked.
        patrol = false;
        navMeshA->Stop();
        SetAnimatorState("isAttacking", true, true);
        StrikeInReach();
        return;
    }
    // The player has left the reach but the attack state is still current. The parameter is
    // switched to running and the frame ends, so Resume is not reached until the animator has
    // moved on.
    if (current.IsName(kAttackState)) {
        SetAnimatorState("isRunning", true, true);
        return;
    }
    navMeshA->Resume();
    // Being hurt lets a clever monster notice the player without facing him or being close. He
    // must still be within seeDistance with a clear line between them.
    if (inteligence != 0 && npcHealth->damageTaken) isAttracted = true;

    // While `patrol` is set and no chase is on, none of these branches runs, and the routine in
    // progress decides when the route goes on.
    if (SearchForPlayer()) Chase();
    else if (playerChased) LostChase();
    else if (!patrol) WaypointSequence();
}

void ZombieAI::StrikeInReach() {
    AttackPlayer();
    // Cleared after the blow, because AttackPlayer tests the same flag before it hurts the player.
    if (AttackCollider) AttackCollider->PlayerInTrigger = false;
}

// Runs on each frame in which the player is noticed, so lasSeenPos ends up holding the place where
// he was last noticed. Clearing goLastPos readies LostChase to send the agent there once.
void ZombieAI::Chase() {
    StopAllRoutines();
    playerChased = true;
    if (inteligence != 0) isAttracted = true;
    patrol = false;
    SetAnimatorState("isRunning", true, true);
    lasSeenPos = player->transform().position();
    navMeshA->SetDestination(lasSeenPos);
    navMeshA->speed = runSpeed;
    patrolPointPos = Vector3::Zero();
    goLastPos = false;
}

// Repeats each frame from losing the player until the agent arrives, then picks a way to wait and
// clears the chase flags. Noticing him again on the way goes back to Chase.
void ZombieAI::LostChase() {
    if (!goLastPos) {
        navMeshA->SetDestination(lasSeenPos);
        goLastPos = true;
    }
    // Sampled during the whole run, so a point the player passes after being lost still counts. If
    // several hold him, the last in the list wins.
    for (const auto& point : patrolPoints)
        if (point && point->InTrigger) patrolPointPos = point->transform().position();
    if (!pathComplete()) return;

    if (inteligence == 0) {
        StartRoutine(Idle(static_cast<float>(patrolTime)));
        SetAnimatorState("Patrol", true, true);
    } else if (patrolPointPos != Vector3::Zero()) {
        const float distance = Vector3::Distance(lasSeenPos, patrolPointPos);
        Log::Info("Current distance: " + ZombieNumber(distance) +
                  " Detect at: " + ZombieNumber(patrolPointDetect));
        // With the default limit of 6, a point 4 units from the last seen place is visited, while
        // one 7 units away is passed over and the monster goes back to its route.
        if (distance <= patrolPointDetect) {
            Log::Info("Setting Destination to Patrol Point");
            SetAnimatorState("isWalking", true, true);
            Walk(patrolPointPos);
            StartRoutine(GoToPatrolPoint());
            for (const auto& point : patrolPoints)
                if (point) point->zombieInTrigger = false;
        }
    }
    // With playerChased cleared, later frames fall through to the route, held back for as long as
    // a routine keeps `patrol` set.
    isAttracted = false;
    playerChased = false;
    npcHealth->damageTaken = false;
}

void ZombieAI::Walk(const Vec3& target) {
    navMeshA->speed = walkSpeed;
    navMeshA->SetDestination(target);
}

// Holds the route for the given time. Clearing patrolPending at the end makes the next
// WaypointSequence walk on instead of pausing again. If the routine is stopped during the wait,
// neither flag is cleared here.
Routine ZombieAI::Idle(float seconds) {
    patrol = true;
    co_await Wait::Seconds(seconds);
    patrol = false;
    patrolPending = false;
}

Routine ZombieAI::GoToPatrolPoint() {
    patrol = true;
    // The timed wait starts on arrival, so a long walk does not shorten the stay.
    co_await Wait::Until([this] { return pathComplete(); });
    SetAnimatorState("Patrol", true, true);
    co_await Wait::Seconds(static_cast<float>(patrolPointTime));
    patrol = false;
    // Back to zero, which LostChase reads as no point chosen.
    patrolPointPos = Vector3::Zero();
}

// With disableOthers all four are switched off before the wanted one is set, so a parameter left
// from the previous mode cannot stay on beside it.
void ZombieAI::SetAnimatorState(const std::string& parameter, bool state, bool disableOthers) {
    if (!zombieAnimator) return;
    if (disableOthers)
        for (const char* name : kParameters) zombieAnimator->SetBool(name, false);
    zombieAnimator->SetBool(parameter, state);
}

// Called from outside as well, by attackTriger and by operation name, so the reach is tested here
// and not left to the caller.
void ZombieAI::AttackPlayer() {
    const float damage = EnemyRandom::Range(AttackDamage.x, AttackDamage.y);
    if (AttackCollider && AttackCollider->PlayerInTrigger && playerHealth_) playerHealth_->ApplyDamage(damage);
    // In contact it strikes on nearly every frame; the console gets one line
    // per run of strikes, not sixty a second.
    const float now = Time::time();
    // Blows at 1.00, 1.02 and 1.04 s give one line; the next at 1.50 s comes 0.46 s later and
    // gives another. The time is stored for each blow, logged or not, so a steady run stays one
    // run.
    if (now - lastAttackTime_ > kStrikeRunGap) Log::Info("Damage");
    lastAttackTime_ = now;
}

// NPCHealth calls this from its Ragdoll, with false at the collapse and with true from its own
// Start. That may come before this component's Start has found the agent, hence the null tests.
// Setting isDead makes Ready refuse each later frame.
void ZombieAI::StateMachine(bool enabled) {
    if (enabled) {
        StopAllRoutines();
        isDead = false;
        if (zombieAnimator) zombieAnimator->SetEnabled(true);
        if (navMeshA) navMeshA->Resume();
    } else {
        isDead = true;
        if (zombieAnimator) zombieAnimator->SetEnabled(false);
        if (navMeshA) navMeshA->Stop();
    }
}

// The line must hit something, and that must belong to the player, so SearchMask has to include
// his layers as well as the walls. After that one of three reasons is enough: already attracted,
// in view, or close.
bool ZombieAI::SearchForPlayer() {
    if (!player) return false;
    RaycastHit hit;
    // Trigger volumes are not walls: the line of sight passes through them.
    if (!Physics::Linecast(transform().position(), player->transform().position(), hit, SearchMask,
                           QueryTriggers::Ignore))
        return false;
    if (!hit.collider || !hit.collider->transform().IsChildOf(player->transform())) return false;
    if (playerDistance > seeDistance) return false;
    return isAttracted || IsLookingAtPlayer() || IsPlayerClose();
}

bool ZombieAI::IsLookingAtPlayer() const {
    if (!player) return false;
    const Vec3 dir = Vector3::Normalized(player->transform().position() - transform().position());
    // Grows with the cosine and not with the angle itself: 0 straight ahead, 90 at the side, 180
    // behind. A player 60 degrees off gives (1 - 0.5) * 90 = 45, inside the limit of 55 for a
    // field of 110; at 80 degrees it gives about 74 and fails. The edge for 110 therefore lies
    // near 67 real degrees.
    const float off = (1.0f - glm::dot(transform().forward(), dir)) * 90.0f;
    // The cap keeps the limit just under 180, so a player measured exactly behind stays unseen
    // even with a field of 360.
    return off <= std::min(zombieFOVAngle, 359.9999f) * 0.5f;
}

bool ZombieAI::IsPlayerClose() const {
    Vec3 centre = transform().position();
    if (auto* capsule = GetComponent<CapsuleCollider>()) centre += capsule->center;
    // Crouching defeats this test at any distance, but not the view test.
    return Physics::CheckSphere(centre, closeRadius, PlayerMask) && !playerStealth;
}

// Being near the goal is not enough: an agent that still has a path must also have slowed almost
// to rest. Without that, an agent passing close to its goal would count as arrived.
bool ZombieAI::pathComplete() const {
    if (!navMeshA) return false;
    const float reach = std::max(navMeshA->stoppingDistance, kArrivalSlack);
    if (Vector3::Distance(navMeshA->destination(), transform().position()) > reach) return false;
    const Vec3 v = navMeshA->velocity();
    return !navMeshA->hasPath() || glm::dot(v, v) <= kStillSpeedSqr;
}

int ZombieAI::RouteLength() {
    const int n = Waypoints ? static_cast<int>(Waypoints->waypoints.size()) : 0;
    // A start value past the end, or a route that lost waypoints while the
    // monster walked it, would leave the index where it never advances.
    if (n > 0 && (path < 0 || path >= n)) path = 0;
    return n;
}

SceneObject* ZombieAI::CurrentWaypoint() {
    if (RouteLength() == 0) return nullptr;
    // RouteLength has just brought `path` into range, so the index is valid; the reference may
    // still be empty if the waypoint was destroyed.
    return Waypoints->waypoints[static_cast<size_t>(path)].get();
}

// Acts on arrival and does nothing on the way. With waypointPatrol the calls alternate: one walks
// and sets patrolPending, the next pauses through Idle, which clears it again.
void ZombieAI::WaypointSequence() {
    if (!pathComplete()) return;
    if (RouteLength() == 0) {
        if (!emptyRouteReported_)
            Log::Error(TypeName() + " on '" + object().name +
                       "' has no waypoints to walk: it stays where it is until it notices the player");
        emptyRouteReported_ = true;
        return;
    }
    SceneObject* waypoint = CurrentWaypoint();
    if (!waypoint) return;  // destroyed this frame: the route is listed again next frame
    if (waypointPatrol && patrolPending) {
        SetAnimatorState("Patrol", true, true);
        patrolRandomTime = EnemyRandom::IdleSeconds(patrolTime);
        StartRoutine(Idle(static_cast<float>(patrolRandomTime)));
        patrolPending = true;
        NextWaypoint();
        return;
    }
    SetAnimatorState("isWalking", true, true);
    // The walk must start before NextWaypoint moves `path`, so during a walk `path` already names
    // the stop after the current target.
    Walk(waypoint->transform().position());
    // Opens the latch for a single step. In ordered mode the further NextWaypoint calls, below and
    // in the pause, then change nothing, and no waypoint is skipped.
    increase = false;
    NextWaypoint();
    if (waypointPatrol) {
        patrolPending = true;
        NextWaypoint();
    }
}

void ZombieAI::NextWaypoint() {
    const int n = RouteLength();
    if (n == 0) return;
    if (randomPatrol) {
        // A random pick is made from two waypoints up; with one, the plain step wraps to 0 again.
        path = n >= 2 ? EnemyRandom::Waypoint(n) : (path == n - 1 ? 0 : path + 1);
        return;
    }
    if (path < n && !increase) {
        // In a route of four, 2 goes to 3 and 3 goes back to 0. Setting `increase` then blocks
        // further steps until a new walk clears it.
        path = path + 1 > n - 1 ? 0 : path + 1;
        increase = true;
    }
}

// The texts carry no names, so their order is the format, and changing it would shift the meaning
// of saved data. A missing NPCHealth is written as health 0.
std::vector<std::string> ZombieAI::GetZombieData() const {
    const Vec3 p = transform().localPosition();
    const int health = npcHealth ? npcHealth->Health : 0;
    return {Word(isDead),
            ZombieNumber(p.x),
            ZombieNumber(p.y),
            ZombieNumber(p.z),
            std::to_string(health),
            Word(isAttracted),
            std::to_string(path),
            Word(patrolPending),
            Word(patrol),
            ZombieNumber(patrolPointPos.x),
            ZombieNumber(patrolPointPos.y),
            ZombieNumber(patrolPointPos.z),
            ZombieNumber(lasSeenPos.x),
            ZombieNumber(lasSeenPos.y),
            ZombieNumber(lasSeenPos.z),
            ZombieNumber(transform().localEulerAngles().y)};
}

void ZombieAI::GoZombiePatrol() {
    StopAllRoutines();
    if (navMeshA) navMeshA->ResetPath();
    // With waypointPatrol on, arrival leads to a pause first. As the latch is open, that pause
    // also advances the route: sent to waypoint 2, the monster waits there and goes on to 3.
    patrolPending = true;
    if (SceneObject* waypoint = CurrentWaypoint(); waypoint && navMeshA) Walk(waypoint->transform().position());
    increase = false;
}

// Puts the monster into the lost-chase state without walking it to lastPos: goLastPos is already
// set, so LostChase skips that trip and uses lastPos to measure how far the patrol point lies.
void ZombieAI::GoZombiePatrolPoint(const Vec3& patrolPoint, const Vec3& lastPos) {
    StopAllRoutines();
    if (navMeshA) navMeshA->ResetPath();
    patrolPointPos = patrolPoint;
    lasSeenPos = lastPos;
    goLastPos = true;
    playerChased = true;
}

REGISTER_COMPONENT(ZombieAI, t) {
    t.Field("zombieAnimator", &ZombieAI::zombieAnimator);
    t.Field("SearchMask", &ZombieAI::SearchMask);
    t.Field("PlayerMask", &ZombieAI::PlayerMask);
    t.Field("AttackCollider", &ZombieAI::AttackCollider);
    t.Field("Waypoints", &ZombieAI::Waypoints);
    t.Field("zombieFOVAngle", &ZombieAI::zombieFOVAngle);
    t.Field("closeRadius", &ZombieAI::closeRadius);
    t.Field("seeDistance", &ZombieAI::seeDistance);
    t.Field("inteligence", &ZombieAI::inteligence);
    t.Field("walkSpeed", &ZombieAI::walkSpeed);
    t.Field("runSpeed", &ZombieAI::runSpeed);
    t.Field("patrolPointDetect", &ZombieAI::patrolPointDetect);
    t.Field("patrolTime", &ZombieAI::patrolTime);
    t.Field("patrolPointTime", &ZombieAI::patrolPointTime);
    t.Field("randomPatrol", &ZombieAI::randomPatrol);
    t.Field("waypointPatrol", &ZombieAI::waypointPatrol);
    t.Field("AttackDamage", &ZombieAI::AttackDamage);
    t.Field("path", &ZombieAI::path);
    t.Field("enableGizmos", &ZombieAI::enableGizmos);
    t.Operation("AttackPlayer", &ZombieAI::AttackPlayer);
    t.Operation("StateMachine", &ZombieAI::StateMachine);
    t.Operation("WaypointSequence", &ZombieAI::WaypointSequence);
    t.Operation("NextWaypoint", &ZombieAI::NextWaypoint);
    t.Operation("GoZombiePatrol", &ZombieAI::GoZombiePatrol);
}

}  // namespace game
