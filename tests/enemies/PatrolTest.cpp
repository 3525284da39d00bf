// The route: waypoints walked in order or at random, the idles at each
// waypoint, and a route index that stands past the end of its route.
#include <ostream>
#include <vector>

#include "platform/core/SceneObject.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemies_test {
namespace {

// Three waypoints in a corner of the arena, the player far out of sight.
class PatrolTest : public EnemyFixture {
protected:
    const std::vector<Vec3> corners{{8, 0, 8}, {14, 0, 8}, {14, 0, 14}};

    Monster Start(const Vec3& at = {8, 0, 12}) {
        Floor();
        BuildNavMesh();
        BuildPlayer({-17, 0, -17});
        MonsterOptions o;
        o.position = at;
        Monster m = AddMonster(o);
        route = Route("Route", corners);
        m.ai->Waypoints = route;
        return m;
    }
    // The waypoint the monster stands at, or -1.
    int At(const Monster& m) const {
        for (size_t i = 0; i < corners.size(); ++i)
            if (Vector3::Distance(m.position(), corners[i]) < 0.7f) return static_cast<int>(i);
        return -1;
    }
    game::WaypointGroup* route = nullptr;
};

struct IdleCase {
    const char* name;
    bool waypointPatrol;
    int patrolTime;
    int shortestIdleFrames;  // at 60 frames a second; 0: no idles at all
    int longestIdleFrames;
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

const IdleCase kIdles[] = {
    {"NoIdles", false, 5, 0, 0},
    {"PatrolTimeOneIdlesOneSecond", true, 1, 60, 61},
    {"PatrolTimeTwoIdlesOneSecond", true, 2, 60, 61},
    {"PatrolTimeFiveIdlesOneToFourSeconds", true, 5, 60, 241},
};

class WaypointIdles : public PatrolTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(WaypointIdles, WalksTheRouteInOrderIdlingAtEachWaypointAsSet) {
    const IdleCase& c = GetParam();
    Monster m = Start();
    m.ai->waypointPatrol = c.waypointPatrol;
    m.ai->patrolTime = c.patrolTime;

    std::vector<int> visits;
    std::vector<int> idles;
    int idleFrames = 0;
    for (int frame = 0; frame < 40 * 60 && visits.size() < 5; ++frame) {
        Frames(1);
        const int at = At(m);
        if (at >= 0 && (visits.empty() || visits.back() != at)) visits.push_back(at);
        if (m.ai->patrol) {
            EXPECT_EQ(m.Parameter(), "Patrol");
            ++idleFrames;
        } else if (idleFrames > 0) {
            idles.push_back(idleFrames);
            idleFrames = 0;
        }
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
    if (c.shortestIdleFrames == 0) {
        EXPECT_TRUE(idles.empty());
        return;
    }
    ASSERT_GE(idles.size(), 3u);
    for (int frames : idles) {
        EXPECT_GE(frames, c.shortestIdleFrames);
        EXPECT_LE(frames, c.longestIdleFrames);
        // Whole seconds only.
        EXPECT_LE(frames % 60, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaypointIdles, ::testing::ValuesIn(kIdles),
                         [](const ::testing::TestParamInfo<IdleCase>& p) { return std::string(p.param.name); });

TEST_F(PatrolTest, ARandomRouteOfOneWaypointKeepsReturningToIt) {
    Floor();
    BuildNavMesh();
    BuildPlayer({-17, 0, -17});
    MonsterOptions o;
    o.position = {4, 0, 4};
    Monster m = AddMonster(o);
    m.ai->Waypoints = Route("Spot", {{10, 0, 10}});
    m.ai->randomPatrol = true;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(RunUntil([&] { return Vector3::Distance(m.position(), {10, 0, 10}) < 0.7f; }, 10)) << round;
        EXPECT_EQ(m.ai->path, 0);
        m.agent->Warp({4, 0, 4 + 2.0f * round});  // pushed away, it comes back
        Frames(1);
    }
}

// A start index past the end of the route, and a route that loses waypoints
// while the monster walks it, both bring the index back to the first
// waypoint instead of leaving it where it never advances.
TEST_F(PatrolTest, AnIndexPastTheEndOfTheRouteStartsTheRouteAgain) {
    Monster m = Start();
    m.ai->path = 7;
    Frames(1);
    EXPECT_EQ(m.ai->path, 1);  // heading for waypoint 0, index already on the next
    EXPECT_LT(Vector3::Distance(m.agent->destination(), corners[0]), 0.2f);
    ASSERT_TRUE(RunUntil([&] { return At(m) == 1; }, 15));
    EXPECT_EQ(m.ai->path, 2);

    // Heading for waypoint 2 when two of the three are taken away.
    world.Destroy(&route->transform().GetChild(2)->object());
    world.Destroy(&route->transform().GetChild(1)->object());
    ASSERT_TRUE(RunUntil([&] { return m.ai->path < 1; }, 15));
    ASSERT_EQ(route->waypoints.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return At(m) == 0; }, 15));
    EXPECT_EQ(m.ai->path, 0);
}

TEST_F(PatrolTest, TheRouteFollowsTheChildrenOfItsGroup) {
    Start();
    Frames(1);
    ASSERT_EQ(route->waypoints.size(), 3u);
    EXPECT_EQ(route->childWays, 3);
    SceneObject* extra = world.CreateObject("Route 3", &route->transform());
    extra->transform().SetPosition({8, 0, 14});
    Frames(1);
    ASSERT_EQ(route->waypoints.size(), 4u);
    EXPECT_EQ(route->waypoints[3].get(), extra);

    world.Destroy(&route->transform().GetChild(0)->object());
    Frames(2);
    ASSERT_EQ(route->waypoints.size(), 3u);
    EXPECT_EQ(route->childWays, 3);
    EXPECT_EQ(route->waypoints[0].get(), &route->transform().GetChild(0)->object());
    EXPECT_EQ(route->waypoints[2].get(), extra);
}

}  // namespace
}  // namespace enemies_test
