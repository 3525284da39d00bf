// Trying to carry or examine something that has no rigid body ends the
// attempt with one console line; the key stays free for the next try.
#include <ostream>

#include "platform/core/SceneLoader.h"
#include "tests/interaction/GrabFixture.h"

namespace grab_test {
namespace {

constexpr Vec3 kStand{0.0f, 1.1f, -1.0f};
// Must match the position in the JSON below; it lies 1.6 ahead of the player along z and 0.1 above
// his capsule centre.
constexpr Vec3 kThing{0.0f, 1.2f, 0.6f};

struct Case {
    const char* name;
    const char* tag;
    // Spliced into the JSON array right after the collider, so a non-empty value has to start with
    // a comma.
    const char* extra;  // further components
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class NoRigidBodyTest : public GrabTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NoRigidBodyTest, WritesOneLineAndEndsTheAttempt) {
    StartCity();
    const Case& c = GetParam();
    const std::string json = std::string(R"({"name": "Stuck Thing", "tag": ")") + c.tag +
                             R"(", "layer": "Interact", "position": [0, 1.2, 0.6], "components": [
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": "gen:grey"},
        {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]})" +
                             c.extra + "]}";
    ASSERT_NE(eng::SceneLoader::InstantiateJson(world(), json, nullptr, "test"), nullptr);
    StandLookingAt(kStand, kThing);
    const bool grabbing = std::string(c.tag) == "Grab";

    // Opened once the object is placed and aimed at, so the count covers the press and what
    // follows it.
    eng::LogCapture log;
    Press(KeyCode::Q);
    // A second of further frames: an attempt that restarted itself every frame would write its
    // line again and break the count of one.
    Seconds(1.0f);
    EXPECT_EQ(log.CountContaining("Stuck Thing need Rigidbody Component to pickup"), 1) << log.Text();
    if (grabbing) {
        EXPECT_FALSE(drag->GrabObject);
        EXPECT_FALSE(drag->tryPickupObject);
        EXPECT_FALSE(drag->isObjectHeld);
        EXPECT_FALSE(drag->antiSpam) << "the wait after the press is over, not restarted every frame";
    } else {
        EXPECT_FALSE(examine->isExaminig);
        EXPECT_FALSE(examine->tryExamine);
        EXPECT_FALSE(examine->isObjectHeld);
        EXPECT_FALSE(examine->antiSpam);
    }
    EXPECT_FALSE(gm->isOverlapping);
    EXPECT_TRUE(look->enabled());

    // A new press is a new attempt, with its own line.
    Press(KeyCode::Q);
    Frames(10);
    // The same capture is still open, so the total is the first press's line plus this one's: 1 +
    // 1 = 2.
    EXPECT_EQ(log.CountContaining("need Rigidbody Component to pickup"), 2);
}

INSTANTIATE_TEST_SUITE_P(, NoRigidBodyTest,
                         ::testing::Values(Case{"Carried", "Grab", ""},
                                           Case{"Examined", "Examine",
                                                R"(, {"type": "ExamineItem", "examineObjectName": "a stone"})"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace grab_test
