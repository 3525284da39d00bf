// Agents on a mesh built from a room's static colliders: walking round a
// wall, stopping distance, stop and resume, unreachable destinations.
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "tests/support/OwnDataFolder.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace eng {
namespace {

// Gives each test a fresh world. The order matters: boxes first, then Rebuild to make the mesh
// from them, and only then the agents, which need a mesh to stand on.
class NavAgentTest : public ::testing::Test {
protected:
    World world;

    NavAgentTest() { Log::SetEcho(false); }

    // The position is the centre of the box and the size its full extent, so a floor 1 thick at y
    // = -0.5 has its top at y = 0, where the agents stand.
    void Box(const std::string& name, const Vec3& pos, const Vec3& size) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->SetEnabled(false);  // pick up the size
        b->SetEnabled(true);
    }

    // A 20 x 20 floor with a wall across the middle (z = 0) from x = -10 to 4:
    // the way from one side to the other goes round its end at x = 4.
    void Room() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {-3, 1.5f, 0}, {14, 3, 0.5f});
    }

    NavAgent* Agent(const std::string& name, const Vec3& pos) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        return o->AddComponent<NavAgent>();
    }

    NavigationSystem& nav() { return world.System<NavigationSystem>(); }

    // Steps until the agent stops moving along a path (or the time is up).
    void WalkFor(float seconds) {
        // The count depends on the time alone and does not end early when an agent arrives:
        // WalkFor(1) is always 50 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) world.Step(0.02f);
    }
};

TEST_F(NavAgentTest, MeshBuildsFromStaticCollidersOnly) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    EXPECT_TRUE(nav().mesh().IsBuilt());
    EXPECT_GT(nav().mesh().polygonCount(), 0);
    Vec3 onMesh;
    EXPECT_TRUE(nav().mesh().SamplePosition({-5, 0.3f, -5}, 1, onMesh));
    EXPECT_NEAR(onMesh.y, 0.0f, 0.2f);
    // The wall fills z from -0.25 to 0.25, so a reach of 0.2 from its middle cannot get out to the
    // floor beside it.
    EXPECT_FALSE(nav().mesh().SamplePosition({-5, 0, 0}, 0.2f, onMesh));  // inside the wall
    std::vector<Vec3> lines;
    nav().AppendDebugLines(lines);
    EXPECT_GT(lines.size(), 6u);
}

TEST_F(NavAgentTest, AgentWalksRoundTheWallAndStopsWithinItsStoppingDistance) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    NavAgent* agent = Agent("Monster", {-5, 0, -5});
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    // The path may be found at once or in a later step; the test accepts both.
    EXPECT_TRUE(agent->pathPending() || agent->hasPath());

    float maxX = -100;
    bool crossedTheWall = false;
    for (int i = 0; i < 600; ++i) {
        // 600 steps of 0.02 make 12 seconds. The position is sampled after each one, since the end
        // position alone would not tell which way the agent came.
        world.Step(0.02f);
        const Vec3 p = agent->transform().position();
        maxX = std::max(maxX, p.x);
        // Never through the wall: crossing z = 0 happens beyond its end.
        if (std::fabs(p.z) < 0.3f && p.x < 4.0f) crossedTheWall = true;
    }
    EXPECT_FALSE(crossedTheWall);
    EXPECT_GT(maxX, 4.0f);
    const float left = Vector3::Distance(agent->transform().position(), {-5, 0, 5});
    EXPECT_LE(left, 1.0f + 0.1f);
    EXPECT_GT(left, 0.5f);  // it stopped at the stopping distance, not on the spot
    // Arriving does not clear the path: a resting agent still has one, and is known to have
    // arrived by its remaining distance and its speed.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_LE(agent->remainingDistance(), 1.0f + 0.1f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

TEST_F(NavAgentTest, DestinationSetEveryFrameStillArrivesAndRests) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    NavAgent* agent = Agent("Monster", {-5, 0, -5});
    agent->stoppingDistance = 1.5f;
    for (int i = 0; i < 500; ++i) {
        // Repeating the same destination must neither hold the agent at its start nor keep it
        // jittering at the end. It has 11 units to go and should rest 1.5 short, near x = 4.5.
        agent->SetDestination({6, 0, -5});  // as a chaser does from its frame step
        world.Step(0.02f);
    }
    EXPECT_NEAR(Vector3::Distance(agent->transform().position(), {6, 0, -5}), 1.5f, 0.15f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

TEST_F(NavAgentTest, RemainingDistanceFollowsThePathNotTheStraightLine) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    NavAgent* agent = Agent("Monster", {-5, 0, -5});
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    // Remaining distance is only meaningful once the path is there, so up to 10 steps are allowed
    // for it to be found.
    for (int i = 0; i < 10 && agent->pathPending(); ++i) world.Step(0.02f);
    ASSERT_TRUE(agent->hasPath());
    // Round the wall end at x = 4: about 2 * sqrt(9.5^2 + 5^2), far more than the straight 10.
    EXPECT_GT(agent->remainingDistance(), 18.0f);
    // The estimate comes to about 21.5: the 9.5 is from x = -5 to 4.5, the wall's end plus the
    // agent's radius of 0.5. The bounds leave room for the path's corners and the first few steps.
    EXPECT_LT(agent->remainingDistance(), 24.0f);
}

TEST_F(NavAgentTest, StopHoldsTheAgentAndResumeCarriesOn) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    NavAgent* agent = Agent("Monster", {-5, 0, -5});
    agent->SetDestination({8, 0, -5});
    WalkFor(1);
    // Stopping only halts the movement. The path is kept, so Resume below needs no new
    // SetDestination.
    agent->SetIsStopped(true);
    EXPECT_TRUE(agent->isStopped());
    WalkFor(1);  // time to brake
    const Vec3 held = agent->transform().position();
    WalkFor(1);
    EXPECT_LT(Vector3::Distance(held, agent->transform().position()), 0.05f);
    EXPECT_TRUE(agent->hasPath());
    agent->Resume();
    WalkFor(6);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {8, 0, -5}), 0.3f);
}

TEST_F(NavAgentTest, ResetPathClearsThePath) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    NavAgent* agent = Agent("Monster", {-5, 0, -5});
    agent->SetDestination({8, 0, -5});
    WalkFor(0.5f);
    // Unlike SetIsStopped, this drops the path itself. The remaining distance then reads 0, so a
    // caller must check hasPath before taking 0 for arrival.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    WalkFor(2);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

TEST_F(NavAgentTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    // A sealed room: the floor inside a ring of walls, and a separate floor beyond.
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Box("North", {0, 1.5f, 5}, {10, 3, 0.5f});
    Box("South", {0, 1.5f, -5}, {10, 3, 0.5f});
    Box("East", {5, 1.5f, 0}, {0.5f, 3, 10});
    Box("West", {-5, 1.5f, 0}, {0.5f, 3, 10});
    // The yard's floor starts at x = 8 and the room's ends at x = 5, so there is no way across,
    // even past the wall.
    Box("Yard", {12, -0.5f, 0}, {8, 1, 8});
    ASSERT_TRUE(nav().Rebuild(world));
    NavAgent* agent = Agent("Monster", {-2, 0, 0});
    // An unreachable destination is still accepted; only an agent off the mesh is refused, as a
    // later test shows.
    ASSERT_TRUE(agent->SetDestination({12, 0, 0}));
    WalkFor(8);
    const Vec3 p = agent->transform().position();
    // The wall's inner face is at x = 4.75, so an agent of radius 0.5 can bring its centre to
    // about 4.25.
    EXPECT_GT(p.x, 3.5f);  // against the east wall, as near as it gets
    EXPECT_LT(p.x, 5.0f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    WalkFor(3);  // and it stays there
    EXPECT_LT(Vector3::Distance(p, agent->transform().position()), 0.05f);
    // The agent reports the point it settled for, not the x = 12 it was asked to reach.
    EXPECT_LT(agent->destination().x, 5.0f);
}

TEST_F(NavAgentTest, AgentsKeepApart) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    NavAgent* a = Agent("A", {6, 0, -5});
    NavAgent* b = Agent("B", {-2, 0, -5});
    // Each is sent to the other's start along the same line, so they meet head on. Without
    // avoidance they would pass through each other and the closest distance would fall to nearly
    // 0.
    a->SetDestination({-2, 0, -5});
    b->SetDestination({6, 0, -5});
    float closest = 100;
    for (int i = 0; i < 400; ++i) {
        world.Step(0.02f);
        closest = std::min(closest, Vector3::Distance(a->transform().position(), b->transform().position()));
    }
    EXPECT_GT(closest, 0.6f);  // two radii of 0.5 minus a little give
    EXPECT_LT(Vector3::Distance(a->transform().position(), {-2, 0, -5}), 0.5f);
    EXPECT_LT(Vector3::Distance(b->transform().position(), {6, 0, -5}), 0.5f);
}

TEST_F(NavAgentTest, AgentOffTheMeshIsReportedAndInert) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    // The capture starts before the agent is created, so the single error allowed covers both the
    // creation and the refused destination.
    LogCapture log;
    NavAgent* agent = Agent("Lost", {100, 0, 100});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, -5}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    WalkFor(0.5f);
    // Compared exactly: the agent must be neither moved nor pulled towards the mesh, whose floor
    // ends at 10.
    EXPECT_EQ(agent->transform().position(), Vec3(100, 0, 100));
}

TEST_F(NavAgentTest, TeleportedAgentCarriesOnFromThere) {
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    NavAgent* agent = Agent("Monster", {-5, 0, -5});
    agent->SetDestination({8, 0, -5});
    WalkFor(0.2f);
    // The agent has to take up the position set from outside instead of writing its own back. From
    // here the goal is about 2.8 units away.
    agent->transform().SetPosition({6, 0, -7});
    WalkFor(3);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {8, 0, -5}), 0.3f);
}

// The way from one side of the room's wall to the other goes round its end.
bool PathGoesRoundTheWall(const NavMesh& mesh) {
    std::vector<Vec3> corners;
    bool complete = false;
    // A partial path counts as failure too, since it would stop short of the far side.
    if (!mesh.CalculatePath({-5, 0, -5}, {-5, 0, 5}, corners, complete) || !complete) return false;
    // Start and goal both lie at x = -5, so a corner beyond 3.5 can only come from going round the
    // wall's end at x = 4.
    return std::any_of(corners.begin(), corners.end(), [](const Vec3& c) { return c.x > 3.5f; });
}

// A file that cannot be opened gives an empty vector.
std::vector<unsigned char> FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(NavAgentTest, MeshesComeFromTheDataFolderUntilTheLevelChanges) {
    // Set up before the first Rebuild, which is expected to find nothing in the cache.
    test::OwnDataFolder folder("meshes");
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    EXPECT_FALSE(nav().mesh().loadedFromCache());
    const uint64_t hash = nav().mesh().geometryHash();
    const int polys = nav().mesh().polygonCount();

    ASSERT_TRUE(nav().Rebuild(world));
    EXPECT_TRUE(nav().mesh().loadedFromCache());
    EXPECT_EQ(nav().mesh().polygonCount(), polys);
    EXPECT_TRUE(PathGoesRoundTheWall(nav().mesh()));

    // A wall moved, or other agent settings: built afresh.
    world.Find("Wall")->transform().SetPosition({-3, 1.5f, 0.5f});
    world.Step(0.02f);
    ASSERT_TRUE(nav().Rebuild(world));
    EXPECT_FALSE(nav().mesh().loadedFromCache());
    EXPECT_NE(nav().mesh().geometryHash(), hash);
    // The wall stays where it was moved to; only the radius differs, so this shows that the
    // settings count in the choice of a cached mesh as well as the geometry.
    NavMeshSettings wide;
    wide.agentRadius = 0.8f;
    ASSERT_TRUE(nav().Rebuild(world, wide));
    EXPECT_FALSE(nav().mesh().loadedFromCache());
    world.Find("Wall")->transform().SetPosition({-3, 1.5f, 0});
    world.Step(0.02f);
    // Default settings and the wall back in place give the first hash again. The builds in between
    // must not have replaced that entry: the cache holds several meshes side by side.
    ASSERT_TRUE(nav().Rebuild(world));
    EXPECT_TRUE(nav().mesh().loadedFromCache()) << "the first room is still in the cache";
    EXPECT_EQ(nav().mesh().geometryHash(), hash);
}

TEST_F(NavAgentTest, DamagedCacheFilesAreBuiltAgain) {
    test::OwnDataFolder folder("damaged");
    Room();
    ASSERT_TRUE(nav().Rebuild(world));
    char name[32];
    // A cache file is named after the geometry hash in 16 hex digits, padded with zeros: a hash of
    // 0x1f would give "000000000000001f.nav". The test relies on this name to find the file it
    // damages.
    std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(nav().mesh().geometryHash()));
    const auto file = Application::DataPath() / "cache" / "nav" / name;
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto good = FileBytes(file);
    struct Case {
        const char* name;
        void (*damage)(std::vector<unsigned char>&);
    };
    // The kinds of damage differ in what gives them away: the flipped bit, for one, leaves the
    // length and the start of the file as they were, so only a check of the contents can notice
    // it.
    const Case cases[] = {
        {"cut short", [](std::vector<unsigned char>& b) { b.resize(b.size() / 2); }},
        {"a polygon byte flipped", [](std::vector<unsigned char>& b) { b[b.size() / 2] ^= 0x10; }},
        {"not a cache file", [](std::vector<unsigned char>& b) { b.assign(64, 'x'); }},
        {"empty", [](std::vector<unsigned char>& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the sound bytes each time, so one case's damage does not carry over into the
        // next.
        auto bytes = good;
        c.damage(bytes);
        {
            // The inner block closes the stream, so the damaged bytes are on disk before Rebuild
            // reads them.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // A new capture for each case, so that exactly one warning is counted per damaged file.
        LogCapture log;
        ASSERT_TRUE(nav().Rebuild(world));
        EXPECT_FALSE(nav().mesh().loadedFromCache());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
        EXPECT_TRUE(PathGoesRoundTheWall(nav().mesh()));
        // Compared byte for byte, so building the same room twice must give identical files;
        // anything that varies from run to run, such as a time stamp, would break this.
        EXPECT_EQ(FileBytes(file), good) << "the file is sound again";
    }
}

TEST_F(NavAgentTest, LargeLevelsAreBuiltInTilesThatJoinUp) {
    test::OwnDataFolder folder("large");
    // 130 x 130 units: several tiles on a side. A wall across the middle
    // with a gap at its east end; agents and paths cross the tile seams.
    Box("Floor", {0, -0.5f, 0}, {130, 1, 130});
    // The wall reaches from x = -65 to 55 and the floor ends at 65, which leaves a gap 10 wide at
    // the east end.
    Box("Wall", {-5, 1.5f, 0}, {120, 3, 0.5f});
    ASSERT_TRUE(nav().Rebuild(world));
    EXPECT_GE(nav().mesh().tileCount(), 4);
    std::vector<Vec3> corners;
    bool complete = false;
    ASSERT_TRUE(nav().mesh().CalculatePath({-60, 0, -60}, {-60, 0, 60}, corners, complete));
    EXPECT_TRUE(complete);
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [](const Vec3& c) { return c.x > 54.5f; }))
        << "round the east end of the wall";
    // The last corner has to be the goal itself, on the far side, and not a point at some seam on
    // the way.
    EXPECT_NEAR(corners.back().z, 60.0f, 0.3f);

    const int tiles = nav().mesh().tileCount();
    ASSERT_TRUE(nav().Rebuild(world));
    EXPECT_TRUE(nav().mesh().loadedFromCache());
    EXPECT_EQ(nav().mesh().tileCount(), tiles);
    NavAgent* a = Agent("Walker", {50, 0, -20});
    a->SetDestination({-50, 0, -20});
    // 100 units in 40 seconds, so the agent must average about 2.5 units a second without being
    // held up at a seam.
    WalkFor(40);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {-50, 0, -20}), 0.6f);
}

TEST_F(NavAgentTest, BadGeometryIsReportedOnce) {
    LogCapture log;
    // Built directly from vertices and indices, with no world, since colliders would not produce
    // input like this.
    NavMesh mesh;
    EXPECT_FALSE(mesh.Build({{0, 0, 0}, {1, 0, 0}, {std::nanf(""), 0, 1}}, {0, 1, 2}));
    // Index 5 points past the two vertices given, and has to be caught before it is used to read
    // one.
    EXPECT_FALSE(mesh.Build({{0, 0, 0}, {1, 0, 0}}, {0, 1, 5}));
    EXPECT_FALSE(mesh.Build({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2}));  // a wall: nothing walkable
    // One error for each refused build, and none of them leaves a mesh behind.
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << log.Text();
    EXPECT_FALSE(mesh.IsBuilt());
}

}  // namespace
}  // namespace eng
