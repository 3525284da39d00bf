// The chase: a noticed player is run after and struck within reach; a lost
// one is looked for where he was last seen, by a simple monster waiting
// there and by a clever one going on to a patrol point near that place.
#include <vector>

#include "game/enemies/ZombieAI1.h"
#include "game/enemies/attackTriger.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemies_test {
namespace {

class ChaseTest : public EnemyFixture {
protected:
    // The monster at the origin facing +Z, the player 8 ahead, and a long
    // wall at x = 3 that hides whoever stands beyond it.
    Monster Start(int inteligence) {
        Floor();
        Box("Wall", {3, 1.5f, 8}, {0.3f, 3, 10});
        BuildNavMesh();
        BuildPlayer({0, 0, 8});
        Monster m = AddMonster();
        m.ai->inteligence = inteligence;
        m.ai->Waypoints = Route("Post", {{0, 0, 0}});
        return m;
    }
    // Steps until the monster has run a little way after the player, then
    // hides him behind the wall.
    void ChaseThenHide(Monster& m) {
        ASSERT_TRUE(RunUntil([&] { return m.position().z > 2; }, 3));
        EXPECT_TRUE(m.ai->playerChased);
        EXPECT_EQ(m.Parameter(), "isRunning");
        MovePlayer({5, 0, 8});
    }
};

TEST_F(ChaseTest, RunsAfterThePlayerAndStrikesWithinReachWithinTheDamageRange) {
    Monster m = Start(0);
    playerHealth->maximumHealth = playerHealth->Health = 1000;  // outlives every blow
    LogCapture log;
    std::vector<float> blows;
    float before = playerHealth->Health;
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        if (playerHealth->Health < before) blows.push_back(before - playerHealth->Health);
        before = playerHealth->Health;
    }
    // It stopped in front of him and struck on most frames (one blow per
    // physics step at most), each blow between 2 and 4.
    ASSERT_GT(blows.size(), 30u);
    for (float b : blows) {
        EXPECT_GE(b, 2.0f);
        EXPECT_LE(b, 4.0f);
    }
    EXPECT_TRUE(m.agent->isStopped());
    EXPECT_LT(Vector3::Distance(m.position(), {0, 0, 8}), 1.6f);
    // Four seconds of blows are one run of strikes: one console line.
    EXPECT_EQ(log.CountContaining("Damage"), 1) << log.Text();

    // Out of reach and out of sight: no more blows.
    MovePlayer({5, 0, 8});
    Frames(5);
    const float left = playerHealth->Health;
    Seconds(1);
    EXPECT_FLOAT_EQ(playerHealth->Health, left);
    EXPECT_FALSE(m.reach->PlayerInTrigger);

    // Back in reach: a new run, a new line.
    MovePlayer({0, 0, 8});
    ASSERT_TRUE(RunUntil([&] { return playerHealth->Health < left; }, 3));
    Seconds(1);
    EXPECT_EQ(log.CountContaining("Damage"), 2) << log.Text();
}

TEST_F(ChaseTest, ASimpleMonsterWaitsWhereItLostThePlayerThenWalksItsRouteAgain) {
    Monster m = Start(0);
    ChaseThenHide(m);
    const Vec3 lastSeen = m.ai->lasSeenPos;
    EXPECT_NEAR(lastSeen.z, 8.0f, 0.01f);

    ASSERT_TRUE(RunUntil([&] { return m.ai->patrol; }, 5));
    EXPECT_LT(Vector3::Distance(m.position(), {0, 0, 8}), 0.7f);
    EXPECT_EQ(m.Parameter(), "Patrol");
    EXPECT_FALSE(m.ai->playerChased);
    // It waits patrolTime (3 s), then goes back to its post.
    Seconds(2.9f);
    EXPECT_TRUE(m.ai->patrol);
    Seconds(0.2f);
    EXPECT_FALSE(m.ai->patrol);
    EXPECT_EQ(m.Parameter(), "isWalking");
    EXPECT_TRUE(RunUntil([&] { return Vector3::Distance(m.position(), {0, 0, 0}) < 0.7f; }, 8));
}

TEST_F(ChaseTest, AClevererMonsterGoesOnToThePatrolPointNearWhereItLostThePlayer) {
    game::PatrolPoint* point = nullptr;
    Floor();
    Box("Wall", {3, 1.5f, 8}, {0.3f, 3, 10});
    point = AddPatrolPoint({5, 0, 10}, 2.5f);
    BuildNavMesh();
    BuildPlayer({0, 0, 8});
    Monster m = AddMonster();
    m.ai->inteligence = 1;
    m.ai->Waypoints = Route("Post", {{0, 0, 0}});

    LogCapture log;
    ChaseThenHide(m);  // beside the patrol point
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Setting Destination to Patrol Point"); }, 5));
    EXPECT_TRUE(log.Contains("Current distance: 5.4"));
    EXPECT_TRUE(log.Contains("Detect at: 6"));
    EXPECT_EQ(m.ai->patrolPointPos, Vec3(5, 0, 10));
    EXPECT_FALSE(point->zombieInTrigger);
    EXPECT_EQ(m.Parameter(), "isWalking");
    EXPECT_FLOAT_EQ(m.agent->speed, m.ai->walkSpeed);
    MovePlayer({-12, 0, -12});  // far away, out of sight and out of reach

    // Round the wall's end to the point; there it waits patrolPointTime (2 s).
    ASSERT_TRUE(RunUntil([&] { return m.Parameter() == "Patrol"; }, 15));
    EXPECT_LT(Vector3::Distance(m.position(), {5, 0, 10}), 0.7f);
    EXPECT_TRUE(point->zombieInTrigger);
    EXPECT_TRUE(m.ai->patrol);
    Seconds(2.1f);
    EXPECT_FALSE(m.ai->patrol);
    EXPECT_EQ(m.ai->patrolPointPos, Vec3(0, 0, 0));
    EXPECT_EQ(m.Parameter(), "isWalking");
}

TEST_F(ChaseTest, OnlyAClevererMonsterThatIsShotNoticesThePlayerBehindIt) {
    // The two kinds side by side, each with the player 6 behind it.
    Floor();
    BuildNavMesh();
    BuildPlayer({0, 0, 0});
    MonsterOptions a, b;
    a.position = {-3, 0, 6};
    b.position = {3, 0, 6};
    Monster simple = AddMonster(a);
    Monster clever = AddMonster(b);
    clever.ai->inteligence = 1;
    for (Monster* m : {&simple, &clever}) m->ai->Waypoints = Route("Post", {m->position()});
    Frames(2);
    EXPECT_FALSE(simple.ai->playerChased);
    EXPECT_FALSE(clever.ai->playerChased);

    // Shot from behind, as a gun would: the message goes up from the bone it hit.
    for (Monster* m : {&simple, &clever}) m->hips->SendMessageUpwards("ApplyDamage", 10);
    Frames(1);
    EXPECT_FALSE(simple.ai->playerChased);
    EXPECT_TRUE(clever.ai->isAttracted);
    EXPECT_TRUE(clever.ai->playerChased);
    EXPECT_EQ(clever.health->Health, 90);
    EXPECT_EQ(simple.health->Health, 90);
}

// The extra volume lands one blow as the player slips out of it, and the
// blow hurts only while the main reach still holds him.
TEST_F(ChaseTest, TheExtraReachVolumeStrikesOnceAsThePlayerLeavesIt) {
    Floor();
    BuildNavMesh();
    BuildPlayer({0, 0, 8});
    Monster m = AddMonster();
    m.ai->Waypoints = Route("Post", {{0, 0, 0}});
    auto* extra = m.reach->object().AddComponent<game::attackTriger>();
    extra->zombieai = m.ai;
    Frames(1);

    LogCapture log;
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        m.reach->PlayerInTrigger = held;
        const float before = playerHealth->Health;
        extra->OnTriggerEnter(*capsule);
        EXPECT_TRUE(extra->enter);
        extra->OnTriggerExit(*capsule);
        EXPECT_FALSE(extra->enter);
        extra->OnTriggerExit(*capsule);  // not in it any more: nothing
        if (held) {
            EXPECT_GE(before - playerHealth->Health, 2.0f);
            EXPECT_LE(before - playerHealth->Health, 4.0f);
        } else {
            EXPECT_FLOAT_EQ(playerHealth->Health, before);
        }
    }
    // Both strikes came in one instant: one run of blows, one line.
    EXPECT_EQ(log.CountContaining("Damage"), 1);
}

// The variant strikes only through its attack clip's event, and leaves the
// reach flag to the reach volume.
TEST_F(ChaseTest, TheClipDrivenMonsterHurtsOnlyOnItsAttackClipsEvent) {
    Floor();
    BuildNavMesh();
    BuildPlayer({0, 0, 1.1f});
    MonsterOptions options;
    options.type = "ZombieAI1";
    options.attackEvent = true;
    Monster m = AddMonster(options);
    ASSERT_NE(dynamic_cast<game::ZombieAI1*>(m.ai), nullptr);
    m.ai->Waypoints = Route("Post", {{0, 0, 0}});

    int blows = 0;
    float before = playerHealth->Health;
    for (int i = 0; i < 2 * 60; ++i) {
        Frames(1);
        if (playerHealth->Health < before) ++blows;
        before = playerHealth->Health;
        if (i > 10) {
            EXPECT_TRUE(m.reach->PlayerInTrigger);
            EXPECT_EQ(m.Parameter(), "isAttacking");
        }
    }
    // Two seconds of a half-second swing: four blows.
    EXPECT_GE(blows, 3);
    EXPECT_LE(blows, 4);
    EXPECT_TRUE(m.agent->isStopped());
}

}  // namespace
}  // namespace enemies_test
