// A monster's health: shots, the hit sound, the collapse into a ragdoll that
// happens once, the revealed key, and the AI it switches off (either variant,
// or none).
#include "game/enemies/ZombieAI1.h"
#include "platform/audio/AudioLog.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemies_test {
namespace {

class NpcHealthTest : public EnemyFixture {
protected:
    NpcHealthTest() { AudioLog::Clear(); }

    Monster Start(const MonsterOptions& options = {}) {
        Floor();
        BuildNavMesh();
        BuildPlayer({0, 0, 9});
        Monster m = AddMonster(options);
        if (m.ai) m.ai->Waypoints = Route("Post", {{0, 0, 0}});
        return m;
    }
    static void ExpectRagdoll(const Monster& m, bool on) {
        for (RigidBody* body : m.hips->GetComponentsInChildren<RigidBody>()) {
            SCOPED_TRACE(body->object().name);
            EXPECT_EQ(body->isKinematic, !on);
            EXPECT_EQ(body->useGravity, on);
            EXPECT_EQ(body->object().GetComponent<Collider>()->isTrigger, !on);
        }
        EXPECT_EQ(m.root->GetComponent<Collider>()->enabled(), !on);
    }
};

TEST_F(NpcHealthTest, AtStartItsBonesAreAnimatedTriggersThePlayerWalksThrough) {
    Monster m = Start();
    Frames(1);
    ExpectRagdoll(m, false);
    for (RigidBody* body : m.hips->GetComponentsInChildren<RigidBody>())
        EXPECT_TRUE(Physics::GetIgnoreCollision(*capsule, *body->object().GetComponent<Collider>()));
    EXPECT_EQ(m.health->ai.get(), m.ai);
    EXPECT_EQ(m.health->RigidbodyCache.size(), 2u);
}

TEST_F(NpcHealthTest, ShotWhileChasingItCollapsesAtOnceStopsAndRevealsItsKey) {
    Monster m = Start();
    ASSERT_TRUE(RunUntil([&] { return m.position().z > 1.5f; }, 3));
    ASSERT_TRUE(m.ai->playerChased);

    // Shots arrive as the message a gun sends upwards from the collider it hit.
    m.hips->transform().Find("Chest")->object().SendMessageUpwards("ApplyDamage", 60);
    EXPECT_EQ(m.health->Health, 40);
    EXPECT_TRUE(m.health->damageTaken);
    ASSERT_EQ(AudioLog::Count("gen:monster_growl"), 1);
    EXPECT_EQ(AudioLog::Last()->kind, AudioPlayKind::AtPoint);
    EXPECT_FALSE(m.key->activeSelf());
    m.root->SendMessage("ApplyDamage", 50);
    Frames(1);

    EXPECT_EQ(m.health->Health, 0);
    EXPECT_TRUE(m.health->collapsed());
    EXPECT_TRUE(m.ai->isDead);
    EXPECT_TRUE(m.agent->isStopped());
    EXPECT_FALSE(m.animator->enabled());
    EXPECT_TRUE(m.key->activeSelf());
    ExpectRagdoll(m, true);
    // The agent brakes at its acceleration, then stays.
    const Vec3 fell = m.position();
    const float hipsBefore = m.hips->transform().position().y;
    Seconds(0.5f);
    const Vec3 where = m.position();
    EXPECT_LT(Vector3::Distance(where, fell), 0.3f);
    Seconds(1);
    EXPECT_LT(Vector3::Distance(m.position(), where), 0.001f);
    EXPECT_LT(m.hips->transform().position().y, hipsBefore - 0.4f);  // fallen to the floor

    // Dead: more shots change nothing and make no sound.
    m.root->SendMessage("ApplyDamage", 30);
    EXPECT_EQ(m.health->Health, 0);
    EXPECT_EQ(AudioLog::Count("gen:monster_growl"), 2);
}

// The collapse happens once: a key taken away after it appeared stays away.
TEST_F(NpcHealthTest, TheCollapseIsNotRepeatedOnLaterFrames) {
    Monster m = Start();
    Frames(1);
    m.root->SendMessage("ApplyDamage", 100);
    Frames(1);
    ASSERT_TRUE(m.key->activeSelf());
    m.key->SetActive(false);  // picked up
    Frames(10);
    EXPECT_FALSE(m.key->activeSelf());
    EXPECT_EQ(m.health->Health, 0);
}

// Whichever AI the monster has is the one its health switches off; without
// one the collapse still happens.
class CollapseWithAi : public NpcHealthTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CollapseWithAi, SwitchesOffTheMonstersOwnAi) {
    const std::string type = GetParam();
    LogCapture log;
    MonsterOptions o;
    o.type = type;
    Monster m = Start(o);
    Frames(1);
    if (!type.empty()) ASSERT_NE(dynamic_cast<game::ZombieAI1*>(m.health->ai.get()), nullptr);
    else EXPECT_FALSE(m.health->ai);
    m.root->SendMessage("ApplyDamage", 150);
    Frames(1);
    ExpectRagdoll(m, true);
    EXPECT_TRUE(m.key->activeSelf());
    if (!type.empty()) {
        EXPECT_TRUE(m.ai->isDead);
        EXPECT_TRUE(m.agent->isStopped());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Variants, CollapseWithAi, ::testing::Values("ZombieAI1", ""),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(*p.param ? p.param : "NoAi");
                         });

}  // namespace
}  // namespace enemies_test
