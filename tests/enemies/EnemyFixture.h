#pragma once
// A small arena built in code: a floor, optional walls, a navigation mesh,
// the player (capsule, controller for its posture, health, main camera) and
// monsters loaded from level data with a test state machine, stepped at a
// fixed frame time.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/AttackTrigger.h"
#include "game/enemies/NPCHealth.h"
#include "game/enemies/PatrolPoint.h"
#include "game/enemies/WaypointGroup.h"
#include "game/enemies/ZombieAI.h"
#include "game/player/HealthManager.h"
#include "game/player/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterCapsule.h"

namespace enemies_test {

using namespace eng;

// The parts of one monster the tests look at.
struct Monster {
    SceneObject* root = nullptr;
    game::ZombieAI* ai = nullptr;
    game::NPCHealth* health = nullptr;
    NavAgent* agent = nullptr;
    Animator* animator = nullptr;
    game::AttackTrigger* reach = nullptr;
    SceneObject* hips = nullptr;
    SceneObject* key = nullptr;

    // The one animation parameter that is on, or "" when none is.
    std::string Parameter() const;
    Vec3 position() const { return root->transform().position(); }
};

struct MonsterOptions {
    Vec3 position{0, 0, 0};
    float yaw = 0;                      // degrees; 0 faces +Z
    std::string type = "ZombieAI";      // or "ZombieAI1", or "" for no AI at all
    bool attackEvent = false;           // the attack state's clip calls AttackPlayer
    bool withKey = true;
    std::string controllerJson;         // another state machine, if set
};

class EnemyFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kPlayerLayer = 10;  // as assets/build.json names them
    static constexpr int kEnemyLayer = 11;

    World world;
    SceneObject* player = nullptr;
    CharacterCapsule* capsule = nullptr;
    game::PlayerController* pc = nullptr;
    game::HealthManager* playerHealth = nullptr;

    EnemyFixture();
    ~EnemyFixture() override;

    BoxCollider* Box(const std::string& name, const Vec3& centre, const Vec3& size);
    // A 40 x 40 floor whose top is at y = 0.
    void Floor() { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // Builds the navigation mesh from the boxes made so far.
    void BuildNavMesh();
    // The player standing with its feet at `feet`.
    void BuildPlayer(const Vec3& feet);
    void MovePlayer(const Vec3& feet);
    void Crouch(bool crouched) { pc->state = crouched ? game::PlayerController::Crouching : game::PlayerController::Standing; }
    Monster AddMonster(const MonsterOptions& options = {});
    // A route of waypoints at these points (feet on the floor).
    game::WaypointGroup* Route(const std::string& name, const std::vector<Vec3>& points);
    game::PatrolPoint* AddPatrolPoint(const Vec3& at, float radius);

    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    template <class Pred>
    bool RunUntil(Pred done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            world.Step(kFrame);
            if (done()) return true;
        }
        return false;
    }

    // Idle, Walk, Run and Attack on the four parameters, without clips.
    static std::string TestController();
};

}  // namespace enemies_test
