// A monster set up wrongly says so once and stands still; the rest goes on.
// Also the state snapshot and the two ways back into a saved state.
#include <ostream>

#include "tests/enemies/EnemyFixture.h"

namespace enemies_test {
namespace {

enum class Fault { NoMesh, OffTheMesh, NoRoute, EmptyRoute, MissingParameter };

// One fault per case, with the piece of the error that must report it; name also becomes the
// test's name.
struct BadCase {
    const char* name;
    Fault fault;
    const char* says;
};
// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

const BadCase kBad[] = {
    {"NoNavigationMesh", Fault::NoMesh, "stands on no navigation mesh"},
    // The agent itself says this one.
    {"OffTheNavigationMesh", Fault::OffTheMesh, "is not close enough to the navigation mesh"},
    {"NoRoute", Fault::NoRoute, "has no waypoints to walk"},
    {"EmptyRoute", Fault::EmptyRoute, "has no waypoints to walk"},
    {"MissingAnimationParameter", Fault::MissingParameter, "has no bool parameter 'isAttacking'"},
};

// EnemyFixture is already a test fixture, so the parameter comes in through the interface class
// and not through TestWithParam, which would bring in a second Test base.
class BadSetUp : public EnemyFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSetUp, OneConsoleErrorAndTheMonsterStandsStill) {
    const BadCase& c = GetParam();
    Floor();
    // All cases but one get a mesh, so that each monster has a single thing wrong with it.
    if (c.fault != Fault::NoMesh) BuildNavMesh();
    const bool routeOnly = c.fault == Fault::NoRoute || c.fault == Fault::EmptyRoute;
    // Without a route it waits unseen; the others have the player in plain view.
    BuildPlayer(routeOnly ? Vec3(0, 0, -12) : Vec3(0, 0, 6));
    MonsterOptions o;
    if (c.fault == Fault::OffTheMesh) o.position = {60, 0, 60};
    if (c.fault == Fault::MissingParameter) {
        std::string text = TestController();
        // The search goes on from the same place and still ends, because the shortened word no
        // longer matches.
        for (size_t at = text.find("isAttacking"); at != std::string::npos; at = text.find("isAttacking", at))
            text.replace(at, 11, "isAttackin");  // misspelt everywhere, so the rest of the machine holds together
        o.controllerJson = text;
    }
    // Set up before the monster is added, so that errors raised while it is being made are counted
    // too.
    LogCapture log;
    Monster m = AddMonster(o);
    // NoRoute leaves Waypoints untouched, while EmptyRoute assigns a route that holds no points;
    // both must give the same message.
    if (c.fault == Fault::EmptyRoute) m.ai->Waypoints = Route("Nowhere", {});
    if (c.fault != Fault::NoRoute && c.fault != Fault::EmptyRoute) m.ai->Waypoints = Route("Post", {{4, 0, 4}});
    const Vec3 start = m.position();

    // Three seconds are many frames, so a count of one shows that the error isn't repeated in each
    // of them.
    Seconds(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.says)) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Monster'")) << log.Text();
    EXPECT_LT(Vector3::Distance(m.position(), start), 0.01f);
    EXPECT_FALSE(m.ai->playerChased);
    EXPECT_FLOAT_EQ(playerHealth->Health, 100);

    if (!routeOnly) return;
    // A monster without a route still runs after the player it notices.
    MovePlayer({0, 0, 6});
    // Having no route stops the patrol but not the chase, and the chase adds no second error.
    Seconds(1);
    EXPECT_TRUE(m.ai->playerChased);
    EXPECT_GT(m.position().z, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSetUp, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

TEST_F(EnemyFixture, TheSnapshotOfAFreshMonsterBeginsWithFalseAndEndsWithItsStartRotation) {
    Floor();
    BuildNavMesh();
    BuildPlayer({0, 0, -12});
    MonsterOptions o;
    o.position = {1, 0, 2};
    o.yaw = 90;
    Monster m = AddMonster(o);
    // The one waypoint lies where the monster stands, so the position in the snapshot stays near
    // (1, 2) on the ground.
    m.ai->Waypoints = Route("Post", {{1, 0, 2}});
    Frames(1);
    const std::vector<std::string> data = m.ai->GetZombieData();
    // The tests below read by index: x and z at 1 and 3, "100" at 4, ten untouched values from 5
    // to 14 and the yaw at 15. Moving an entry changes the saved form.
    ASSERT_EQ(data.size(), 16u);
    EXPECT_EQ(data[0], "False");
    EXPECT_NEAR(std::stof(data[1]), 1.0f, 0.05f);
    EXPECT_NEAR(std::stof(data[3]), 2.0f, 0.05f);
    EXPECT_EQ(data[4], "100");
    const std::vector<std::string> middle(data.begin() + 5, data.begin() + 15);
    EXPECT_EQ(middle, (std::vector<std::string>{"False", "0", "False", "False", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(data[15], "90");
    // Numbers are written in short form, 0.1 and not 0.100000, and a whole number such as the 90
    // above has no decimal point.
    EXPECT_EQ(game::ZombieNumber(-3.25f), "-3.25");
    EXPECT_EQ(game::ZombieNumber(0.1f), "0.1");
}

TEST_F(EnemyFixture, ASavedMonsterGoesBackToItsPatrolOrToItsLostChase) {
    Floor();
    BuildNavMesh();
    BuildPlayer({0, 0, -15});
    MonsterOptions o;
    o.position = {6, 0, 6};
    Monster m = AddMonster(o);
    m.ai->Waypoints = Route("Route", {{2, 0, 2}, {10, 0, 2}, {10, 0, 10}});
    m.ai->inteligence = 1;
    Frames(1);

    // Index 2 is the last of the three waypoints, so the monster heads for (10, 0, 10) and
    // increase comes out false.
    m.ai->path = 2;
    m.ai->GoZombiePatrol();
    EXPECT_TRUE(m.ai->patrolPending);
    EXPECT_FALSE(m.ai->increase);
    EXPECT_LT(Vector3::Distance(m.agent->destination(), {10, 0, 10}), 0.2f);
    EXPECT_FLOAT_EQ(m.agent->speed, m.ai->walkSpeed);

    LogCapture log;
    m.ai->GoZombiePatrolPoint({2, 0, 10}, {5, 1, 9});
    EXPECT_TRUE(m.ai->playerChased);
    EXPECT_TRUE(m.ai->goLastPos);
    // The call above sets its flags at once, but the destination and the log line are looked for
    // after the next frames, by which time playerChased has dropped again.
    Frames(2);
    EXPECT_TRUE(log.Contains("Setting Destination to Patrol Point")) << log.Text();
    EXPECT_LT(Vector3::Distance(m.agent->destination(), {2, 0, 10}), 0.2f);
    EXPECT_FALSE(m.ai->playerChased);
}

}  // namespace
}  // namespace enemies_test
