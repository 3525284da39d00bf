// The navigation mesh is built from the static colliders when a scene loads.
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace eng {
namespace {

TEST(SceneNavMeshTest, LoadingAScenePutsItsAgentsOnAFreshMesh) {
    Log::SetEcho(false);
    // The process id in the name gives each running test process its own directory, so parallel
    // runs don't write over each other's scenes.
    const auto root = std::filesystem::temp_directory_path() / ("nav-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "resources");
    std::ofstream(root / "build.json") << R"({"scenes": ["yard", "hall"]})";
    // With the box centred on its object, the ground spans -10 to 10 in x and z and its top lies
    // at y = -0.5 + 0.5 = 0. The Monster at (2, 0, 2) and the later destination (-5, 0, -5) are
    // both over it.
    std::ofstream(root / "scenes/yard.json") << R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Monster", "position": [2, 0, 2], "components": [{"type": "NavAgent", "speed": 2, "stoppingDistance": 0.5}]}
    ]})";
    // This ground spans x 45 to 55, well apart from the yard's -10 to 10, so a mesh kept from the
    // yard can't satisfy the checks made here.
    std::ofstream(root / "scenes/hall.json") << R"({"objects": [
      {"name": "Ground", "position": [50, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
      {"name": "Monster", "position": [50, 0, 0], "components": [{"type": "NavAgent"}]}
    ]})";
    Resources::SetAssetsRoot(root);
    {
        LogCapture log;
        World world;
        ASSERT_TRUE(world.scenes().LoadSceneNow("yard"));
        auto* agent = world.Find("Monster")->GetComponent<NavAgent>();
        EXPECT_EQ(agent->speed, 2.0f);
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_TRUE(agent->SetDestination({-5, 0, -5}));

        // The next scene has other ground: the mesh is rebuilt for it.
        ASSERT_TRUE(world.scenes().LoadSceneNow("hall"));
        // Looked up again because the earlier pointer belongs to the yard's Monster.
        agent = world.Find("Monster")->GetComponent<NavAgent>();
        EXPECT_TRUE(agent->isOnNavMesh());
        Vec3 p;
        EXPECT_TRUE(world.System<NavigationSystem>().mesh().SamplePosition({50, 0, 0}, 0.5f, p));
        // The origin was on the yard's ground and is 45 units from the hall's nearest edge, so a
        // hit within 0.5 would mean old mesh was left behind.
        EXPECT_FALSE(world.System<NavigationSystem>().mesh().SamplePosition({0, 0, 0}, 0.5f, p));
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
    }
    std::filesystem::remove_all(root);
    // The assets root is shared by the whole process, so it is put back for later tests.
    Resources::SetAssetsRoot("assets");
}

}  // namespace
}  // namespace eng
