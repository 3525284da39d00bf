// The four monsters as the levels get them: each walks, runs and strikes
// through its own state machine and clips, and shot dead falls as one
// figure held together by its joints.
#include <cmath>
#include <ostream>
#include <set>

#include "game/enemies/CharacterManager.h"
#include "game/enemies/MonsterVoice.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemies_test {
namespace {

class FigureTest : public EnemyFixture, public ::testing::WithParamInterface<const char*> {
protected:
    Monster Load(const std::string& name) {
        Monster m;
        m.root = world.Instantiate("Monsters/" + name);
        if (!m.root) return m;
        m.ai = m.root->GetComponent<game::ZombieAI>();
        m.health = m.root->GetComponent<game::NPCHealth>();
        m.agent = m.root->GetComponent<NavAgent>();
        m.animator = m.root->GetComponent<Animator>();
        m.hips = &m.root->transform().Find("Hips")->object();
        m.key = &m.root->transform().Find("Key")->object();
        return m;
    }
};

TEST_P(FigureTest, WalksRunsStrikesAndFallsInOnePiece) {
    const std::string name = GetParam();
    Floor();
    BuildNavMesh();
    BuildPlayer({0, 0, -12});  // behind it, out of sight
    playerHealth->maximumHealth = playerHealth->Health = 1000;
    LogCapture log;
    Monster m = Load(name);
    ASSERT_NE(m.root, nullptr) << log.Text();
    ASSERT_TRUE(m.ai && m.health && m.agent && m.animator);
    m.ai->Waypoints = Route("Route", {{0, 0, 6}, {4, 0, 6}});
    // Its parts are the ragdoll's bones, each joined to the one above it.
    const auto bodies = m.hips->GetComponentsInChildren<RigidBody>();
    EXPECT_EQ(bodies.size(), 11u);
    int joints = 0;
    for (RigidBody* b : bodies)
        joints += (b->GetComponent<ConeTwistJoint>() ? 1 : 0) + (b->GetComponent<HingeJoint>() ? 1 : 0);
    EXPECT_EQ(joints, 10);

    // It walks its route, its legs swinging.
    std::set<std::string> states;
    Transform* thigh = m.hips->transform().Find("Thigh.L");
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 3 * 60; ++i) {
        Frames(1);
        states.insert(m.animator->GetCurrentAnimatorStateInfo(0).name);
        const float swing = thigh->localEulerAngles().x;
        const float signedSwing = swing > 180 ? swing - 360 : swing;
        lowest = std::min(lowest, signedSwing);
        highest = std::max(highest, signedSwing);
    }
    EXPECT_TRUE(states.count("Walk")) << name;
    EXPECT_GT(highest - lowest, 25.0f);
    EXPECT_GT(Vector3::Distance(m.position(), {0, 0, 0}), 1.0f);

    // Seen close ahead, it runs at the player and strikes him.
    const Vec3 at = m.position() + m.root->transform().forward() * 5.0f;
    MovePlayer({at.x, 0, at.z});
    ASSERT_TRUE(RunUntil([&] { return playerHealth->Health < 1000; }, 6)) << name;
    states.clear();
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        states.insert(m.animator->GetCurrentAnimatorStateInfo(0).name);
    }
    EXPECT_TRUE(states.count("Attack")) << name;
    EXPECT_LT(playerHealth->Health, 1000);

    // Shot dead, it drops where it stands, in one piece, and shows its key.
    m.root->SendMessage("ApplyDamage", 1000);
    Seconds(3);
    ASSERT_TRUE(m.key->activeInHierarchy());
    const Vec3 hips = m.hips->transform().position();
    EXPECT_LT(hips.y, 0.7f) << name;
    for (RigidBody* b : bodies) {
        SCOPED_TRACE(b->object().name);
        const Vec3 p = b->transform().position();
        EXPECT_LT(Vector3::Distance(p, hips), 1.6f);
        EXPECT_GT(p.y, -0.2f);
        EXPECT_FALSE(b->isKinematic);
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Monsters, FigureTest, ::testing::Values("Pogrin", "Quillo", "Vantor", "Morrik"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace enemies_test
