// Physics components read their design-time fields from level data.
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace eng {
namespace {

// Each test writes its level as JSON into a temporary assets folder and loads it through the scene
// manager, so the whole path from text to component fields is exercised.
class SceneFieldsTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        Log::SetEcho(false);
        // The process id in the name keeps test processes that run side by side out of each
        // other's files.
        root = std::filesystem::temp_directory_path() / ("physics-fields-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "resources");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it. The level files below are written the same way.
        std::ofstream(root / "build.json") << R"({"scenes": ["level"]})";
        Resources::SetAssetsRoot(root);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        // The assets root is static state that outlives the test, so it is set back once the
        // folder is gone.
        Resources::SetAssetsRoot("assets");
    }
};

TEST_F(SceneFieldsTest, ColliderBodyHingeAndCapsuleFieldsLoad) {
    std::ofstream(root / "scenes/level.json") << R"({"objects": [
      {"name": "Door", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "size": [1, 2, 0.1], "center": [0.5, 0, 0], "isTrigger": false},
        {"type": "RigidBody", "mass": 20, "drag": 0.5, "useGravity": false, "isKinematic": true, "constraints": 112},
        {"type": "HingeJoint", "anchor": [-0.5, 0, 0], "axis": [0, 1, 0], "useLimits": true,
         "limits": {"min": -90, "max": 5}, "useMotor": true, "motor": {"targetVelocity": 45, "force": 10, "freeSpin": true}}]},
      {"name": "Player", "position": [3, 1, 0], "components": [
        {"type": "CharacterCapsule", "height": 1.8, "radius": 0.4, "slopeLimit": 50, "stepOffset": 0.35, "center": [0, 0.1, 0]}]},
      {"name": "Monster", "position": [0, 5, 5], "components": [{"type": "Ragdoll", "root": "Monster/Pelvis", "limp": true}],
       "children": [
        {"name": "Pelvis", "components": [{"type": "SphereCollider"}, {"type": "RigidBody"}], "children": [
          {"name": "Thigh", "position": [0, -0.6, 0], "components": [{"type": "SphereCollider", "radius": 0.2}, {"type": "RigidBody"},
            {"type": "ConeTwistJoint", "anchor": [0, 0.4, 0], "axis": [0, -1, 0], "swingAxis": [0, 0, 1],
             "connectedBody": "Monster/Pelvis", "swingSpan1": 40, "swingSpan2": 25, "twistSpan": 5}]}]}]}
    ]})";
    World world;
    ASSERT_TRUE(world.scenes().LoadSceneNow("level"));
    SceneObject* door = world.Find("Door");
    ASSERT_TRUE(door);
    auto* box = door->GetComponent<BoxCollider>();
    // Fatal checks guard the pointers used next, so a component that failed to load ends the test
    // instead of crashing it.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, Vec3(1, 2, 0.1f));
    EXPECT_EQ(box->center, Vec3(0.5f, 0, 0));
    // No step has run yet: loading alone has to put the collider into the simulation.
    EXPECT_TRUE(box->InSimulation());
    // The door stands at x = 0 and the box's centre is offset by 0.5, so the world bounds are
    // centred on 0.5. This shows that the loaded centre reached the simulated shape and not just
    // the field.
    EXPECT_NEAR(box->bounds().center().x, 0.5f, 1e-3f);
    auto* rb = door->GetComponent<RigidBody>();
    EXPECT_EQ(rb->mass, 20.0f);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->useGravity);
    // The level has no separate field for this; the answer follows from the constraints number
    // loaded with the body.
    EXPECT_TRUE(rb->freezeRotation());
    auto* hinge = door->GetComponent<HingeJoint>();
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_EQ(hinge->limits.min, -90.0f);
    EXPECT_EQ(hinge->motor.targetVelocity, 45.0f);
    EXPECT_TRUE(hinge->motor.freeSpin);
    auto* capsule = world.Find("Player")->GetComponent<CharacterCapsule>();
    ASSERT_TRUE(capsule);
    EXPECT_EQ(capsule->height, 1.8f);
    EXPECT_EQ(capsule->stepOffset, 0.35f);
    // The object's height of 1 plus the centre offset of 0.1 gives 1.1.
    EXPECT_NEAR(capsule->worldCenter().y, 1.1f, 1e-4f);
    EXPECT_TRUE(capsule->InSimulation());

    SceneObject* monster = world.Find("Monster");
    auto* ragdoll = monster->GetComponent<Ragdoll>();
    ASSERT_TRUE(ragdoll);
    // The level names the root by its path from the top of the scene, and loading turns that path
    // into a reference to the object.
    EXPECT_EQ(ragdoll->root.get(), world.Find("Monster/Pelvis"));
    EXPECT_TRUE(ragdoll->limp);
    auto* joint = world.Find("Monster/Pelvis/Thigh")->GetComponent<ConeTwistJoint>();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->swingAxis, Vec3(0, 0, 1));
    EXPECT_EQ(joint->anchor, Vec3(0, 0.4f, 0));
    EXPECT_EQ(joint->swingSpan1, 40.0f);
    EXPECT_EQ(joint->swingSpan2, 25.0f);
    EXPECT_EQ(joint->twistSpan, 5.0f);
    // Here the path names an object while the field refers to a body, so the RigidBody on that
    // object is what must be found.
    EXPECT_EQ(joint->connectedBody.get(), world.Find("Monster/Pelvis")->GetComponent<RigidBody>());
    // The joint and the ragdoll's bodies are checked after a step, unlike the box above, which had
    // to be ready straight after loading.
    world.Step(0.02f);
    EXPECT_TRUE(joint->InSimulation());
    // The pelvis and the thigh carry the two bodies; the monster object itself has none.
    EXPECT_EQ(ragdoll->bodies().size(), 2u);
}

// Reports what its trigger hears.
class ExitCounter : public Component {
public:
    // One count is shared by all instances, so the exits heard by the zone and by the player add
    // up. It also lasts beyond a world, so the test sets it to zero before each phase it measures.
    static inline int exits = 0;
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Registration lets the level data name this type. It has no fields to load, so the body is empty.
REGISTER_COMPONENT(ExitCounter, t) {}

TEST_F(SceneFieldsTest, LeavingASceneSendsNoTriggerExits) {
    // This replaces the scene list written in SetUp, because the second scene has to be listed
    // too.
    std::ofstream(root / "build.json") << R"({"scenes": ["level", "empty"]})";
    std::ofstream(root / "scenes/level.json") << R"({"objects": [
      {"name": "Zone", "components": [{"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true}, {"type": "ExitCounter"}]},
      {"name": "Player", "components": [{"type": "CharacterCapsule"}, {"type": "ExitCounter"}]}
    ]})";
    std::ofstream(root / "scenes/empty.json") << R"({"objects": []})";
    World world;
    ASSERT_TRUE(world.scenes().LoadSceneNow("level"));
    // Both objects sit at the same place, and these steps let the overlap be noticed. Without a
    // known overlap there would be no exit to send.
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    ExitCounter::exits = 0;
    // Switching the collider off reports the exits at once, without a step. It also proves that
    // the counter works, so the zero at the end means silence and not a deaf hook.
    world.Find("Zone")->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(ExitCounter::exits, 2);  // the zone and the player both hear it
    world.Find("Zone")->GetComponent<Collider>()->SetEnabled(true);
    // The overlap has to exist again before the scene is left, and the reset comes after this step
    // so that only the scene change is counted.
    world.Step(0.02f);
    ExitCounter::exits = 0;
    ASSERT_TRUE(world.scenes().LoadSceneNow("empty"));
    EXPECT_EQ(ExitCounter::exits, 0);
}

}  // namespace
}  // namespace eng
