/*
 * Sets up a small world for the enemy tests and hands back raw pointers to the objects in it. A
 * monster is made by editing a JSON record, instantiating it and then giving its animator a state
 * machine. The helpers share one world, so order counts: boxes come before the navigation mesh
 * built from them, and the player must exist before he is moved or made to crouch. Nothing
 * advances until the world is stepped.
 */
#include "tests/enemies/EnemyFixture.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace enemies_test {
namespace {

// Component order matters here: AddMonster reaches NPCHealth by its index, 4 counting from zero,
// so a new component belongs after it. The reach box is 0.9 deep and centred 0.75 ahead, so it
// covers 0.3 to 1.2 in front of the monster. Hips and Chest are the two bodies the ragdoll tests
// count.
const char* kMonster = R"({
  "name": "Monster", "layer": "Enemy",
  "components": [
    {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.35},
    {"type": "RigidBody", "isKinematic": true, "useGravity": false},
    {"type": "NavAgent", "speed": 1.5, "stoppingDistance": 0.5, "radius": 0.35, "height": 1.8,
     "acceleration": 30, "angularSpeed": 720},
    {"type": "Animator"},
    {"type": "NPCHealth", "Hips": "Monster/Hips", "Health": 100, "HtAudio": "gen:monster_growl"}
  ],
  "children": [
    {"name": "Reach", "layer": "Enemy", "position": [0, 0.9, 0.75],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.9, 1.6, 0.9]}, {"type": "AttackTrigger"}]},
    {"name": "Hips", "layer": "Enemy", "position": [0, 1.0, 0],
     "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                    {"type": "BoxCollider", "isTrigger": true, "size": [0.4, 0.3, 0.25]}],
     "children": [
       {"name": "Chest", "layer": "Enemy", "position": [0, 0.45, 0],
        "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                       {"type": "BoxCollider", "isTrigger": true, "size": [0.45, 0.5, 0.25]}]}]}
  ]
})";

// Kept apart from the body so that AddMonster can change the type or leave the AI out. The tests
// rely on these numbers, for example the 3 second wait and blows of 2 to 4.
const char* kAi = R"({
  "type": "ZombieAI", "zombieAnimator": "Monster", "SearchMask": ["Default", "Player"], "PlayerMask": ["Player"],
  "AttackCollider": "Monster/Reach", "zombieFOVAngle": 110, "closeRadius": 2.5, "seeDistance": 15,
  "walkSpeed": 1.5, "runSpeed": 4, "patrolTime": 3, "patrolPointTime": 2, "patrolPointDetect": 6,
  "AttackDamage": [2, 4]
})";

}  // namespace

// Joins the names with a plus when several parameters are on, so a test comparing with a single
// name fails if two states overlap.
std::string Monster::Parameter() const {
    std::string on;
    for (const char* name : game::ZombieAI::kParameters)
        if (animator->GetBool(name)) on += on.empty() ? name : std::string("+") + name;
    return on;
}

// Run is entered from Idle, Walk and Attack separately instead of from Any, because leaving Attack
// has to wait for exit time 1, the end of the swing. The other changes have no exit time and no
// blend.
std::string EnemyFixture::TestController() {
    return R"({
      "parameters": [{"name": "Patrol", "type": "Bool"}, {"name": "isWalking", "type": "Bool"},
                     {"name": "isRunning", "type": "Bool"}, {"name": "isAttacking", "type": "Bool"}],
      "defaultState": "Idle",
      "states": [{"name": "Idle", "loop": true}, {"name": "Walk", "loop": true}, {"name": "Run", "loop": true},
                 {"name": "Attack", "loop": true}],
      "transitions": [
        {"from": "Any", "to": "Idle", "duration": 0, "conditions": [{"parameter": "Patrol", "mode": "If"}]},
        {"from": "Any", "to": "Walk", "duration": 0, "conditions": [{"parameter": "isWalking", "mode": "If"}]},
        {"from": "Any", "to": "Attack", "duration": 0, "conditions": [{"parameter": "isAttacking", "mode": "If"}]},
        {"from": "Idle", "to": "Run", "duration": 0, "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Walk", "to": "Run", "duration": 0, "conditions": [{"parameter": "isRunning", "mode": "If"}]},
        {"from": "Attack", "to": "Run", "duration": 0, "hasExitTime": true, "exitTime": 1,
         "conditions": [{"parameter": "isRunning", "mode": "If"}]}]
    })";
}

// The layer names must be loaded before AddMonster, whose record names its layers, while the
// player and the patrol masks use the numbers directly.
EnemyFixture::EnemyFixture() {
    Log::SetEcho(false);
    // The level's layer names ("Player" 10, "Enemy" 11, ...).
    EXPECT_TRUE(world.scenes().LoadBuildList());
    world.System<PhysicsWorld>();
    world.System<NavigationSystem>();
    world.System<AnimationSystem>();
}

// Layer names are held outside the world, so they are reset here to keep one test's names from
// reaching the next.
EnemyFixture::~EnemyFixture() { Layers::Reset(); }

// The size is the full extent, not half: the floor, centred at y = -0.5 and 1 high, has its top at
// 0.
BoxCollider* EnemyFixture::Box(const std::string& name, const Vec3& centre, const Vec3& size) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(centre);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    // Field edits reach the simulation on the next fixed step; register again now.
    box->SetEnabled(false);
    box->SetEnabled(true);
    return box;
}

// A failed build fails the test, but the assertion returns only from this helper, so the caller
// carries on.
void EnemyFixture::BuildNavMesh() { ASSERT_TRUE(world.System<NavigationSystem>().Rebuild(world)); }

void EnemyFixture::BuildPlayer(const Vec3& feet) {
    player = world.CreateObject("Player");
    player->tag = "Player";
    player->layer = kPlayerLayer;
    // The transform sits 1.01 above the feet, and MovePlayer must use the same offset.
    player->transform().SetPosition(feet + Vec3(0, 1.01f, 0));
    capsule = player->AddComponent<CharacterCapsule>();
    capsule->radius = 0.4f;
    // Registers the capsule again with its new radius, as Box does for its size.
    capsule->SetEnabled(false);
    capsule->SetEnabled(true);
    playerHealth = player->AddComponent<game::HealthManager>();
    // Only its posture is read here; it never moves the capsule.
    pc = player->AddComponent<game::PlayerController>();
    pc->SetEnabled(false);
    SceneObject* camera = world.CreateObject("Main Camera", &player->transform());
    camera->tag = "MainCamera";
    // As a child the camera follows each move, 1.91 above the feet.
    camera->transform().SetLocalPosition({0, 0.9f, 0});
}

void EnemyFixture::MovePlayer(const Vec3& feet) {
    player->transform().SetPosition(feet + Vec3(0, 1.01f, 0));
    // The value is unchanged; the call is made for its effect on the capsule after the jump.
    capsule->SetCenter(capsule->center);
}

// The caller still has to set the AI's waypoints. Each call parses its own record and controller,
// so changing one monster leaves the others as they were.
Monster EnemyFixture::AddMonster(const MonsterOptions& options) {
    nlohmann::json record = nlohmann::json::parse(kMonster);
    record["position"] = {options.position.x, options.position.y, options.position.z};
    record["rotation"] = {0, options.yaw, 0};
    // An empty type adds no AI, and the returned ai pointer is then null.
    if (!options.type.empty()) {
        nlohmann::json ai = nlohmann::json::parse(kAi);
        ai["type"] = options.type;
        // Appending keeps the earlier components at their indices, which the key path below
        // depends on.
        record["components"].push_back(ai);
    }
    if (options.withKey) {
        record["children"].push_back({{"name", "Key"}, {"active", false}, {"position", {0.6, 0.1, 0}}});
        record["components"][4]["key"] = "Monster/Key";
    }
    SceneObject* root = SceneLoader::InstantiateJson(world, record.dump(), nullptr, "monster.json");
    EXPECT_NE(root, nullptr);
    Monster m;
    // The caller gets a Monster whose pointers are all null.
    if (!root) return m;
    m.root = root;
    // This also finds a ZombieAI1, which derives from ZombieAI.
    m.ai = root->GetComponent<game::ZombieAI>();
    m.health = root->GetComponent<game::NPCHealth>();
    m.agent = root->GetComponent<NavAgent>();
    m.animator = root->GetComponent<Animator>();
    m.reach = root->transform().Find("Reach")->object().GetComponent<game::AttackTrigger>();
    m.hips = &root->transform().Find("Hips")->object();
    // Only the key is optional; Reach and Hips are in every record, so they are used unchecked.
    if (Transform* key = root->transform().Find("Key")) m.key = &key->object();

    std::vector<std::string> problems;
    const std::string text = options.controllerJson.empty() ? TestController() : options.controllerJson;
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(text), "test", problems);
    EXPECT_TRUE(problems.empty());
    if (options.attackEvent) {
        // Half a second of swing; the blow lands halfway through.
        auto clip = AnimationClip::FromJson(
            nlohmann::json::parse(R"({"length": 0.5, "events": [{"time": 0.25, "function": "AttackPlayer"}]})"),
            "swing", problems);
        // The clip goes to the state named Attack; a custom controller without one gets no event.
        // As the state loops, two seconds of attacking give about four blows.
        for (auto& s : controller->states)
            if (s.name == "Attack") s.clip = clip;
    }
    m.animator->controller = controller;
    return m;
}

// The points become children in the order given, before the group component is added. A single
// point makes a post to stand at.
game::WaypointGroup* EnemyFixture::Route(const std::string& name, const std::vector<Vec3>& points) {
    SceneObject* group = world.CreateObject(name);
    for (size_t i = 0; i < points.size(); ++i) {
        SceneObject* w = world.CreateObject(name + " " + std::to_string(i), &group->transform());
        w->transform().SetPosition(points[i]);
    }
    return group->AddComponent<game::WaypointGroup>();
}

game::PatrolPoint* EnemyFixture::AddPatrolPoint(const Vec3& at, float radius) {
    SceneObject* o = world.CreateObject("Patrol point");
    o->transform().SetPosition(at);
    auto* p = o->AddComponent<game::PatrolPoint>();
    p->radius = radius;
    // Masks hold one bit per layer: layer 10 gives 1024 and layer 11 gives 2048.
    p->PlayerMask = LayerMask(1u << kPlayerLayer);
    p->ZombieMask = LayerMask(1u << kEnemyLayer);
    return p;
}

// Equal steps of a sixtieth of a second keep runs repeatable; half a second is 30 of them.
void EnemyFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
}

}  // namespace enemies_test
