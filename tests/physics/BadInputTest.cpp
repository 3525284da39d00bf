// Unusable sizes, poses and meshes: one console error each, the object stays
// out of the simulation and everything else carries on.
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"

#include <cmath>
#include <functional>
#include <limits>

namespace eng::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class BadInputTest : public PhysicsFixture {};

// The name is also given to the scene object and must turn up in the log, so that an error can be
// traced to its object. The message is a fragment of the expected error, not its full text.
struct BadCase {
    const char* name;
    std::function<Collider*(SceneObject&)> make;
    const char* message;
};

TEST_F(BadInputTest, BadCollidersAreReportedOnceAndLeftOut) {
    const BadCase cases[] = {
        {"NaN box", [](SceneObject& o) { auto* c = o.AddComponent<BoxCollider>(); c->size = {1, kNaN, 1}; return c; },
         "not a number"},
        {"zero box", [](SceneObject& o) { auto* c = o.AddComponent<BoxCollider>(); c->size = {0, 0, 0}; return c; },
         "zero size"},
        {"zero sphere", [](SceneObject& o) { auto* c = o.AddComponent<SphereCollider>(); c->radius = 0; return c; },
         "zero size"},
        {"infinite capsule",
         [](SceneObject& o) { auto* c = o.AddComponent<CapsuleCollider>(); c->height = kInf; return c; },
         "not a number"},
        {"NaN centre", [](SceneObject& o) { auto* c = o.AddComponent<BoxCollider>(); c->center = {kNaN, 0, 0}; return c; },
         "not a number"},
        {"degenerate mesh",
         [](SceneObject& o) {
             auto* c = o.AddComponent<MeshCollider>();
             // Three points on one line span no area, so the mesh's single triangle is degenerate
             // although its indices are valid.
             c->SetMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
             return c;
         },
         "triangle"},
        {"mesh index past the end",
         [](SceneObject& o) {
             auto* c = o.AddComponent<MeshCollider>();
             // Three vertices allow the indices 0 to 2, so 7 points past the end.
             c->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
             return c;
         },
         "index"},
    };
    for (const BadCase& c : cases) {
        LogCapture log;
        SceneObject* o = Object(c.name, {0, 0, 0});
        Collider* collider = c.make(*o);
        RefreshShape(*collider);  // size fields were set after the component woke
        // Whatever was logged while the collider was being set up is dropped. The count below then
        // covers one refresh and five steps: the refresh reports the fault once and the steps
        // don't repeat it.
        log.Clear();
        RefreshShape(*collider);
        Steps(5);
        EXPECT_FALSE(collider->InSimulation()) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name << ": " << log.Text();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.name << ": " << log.Text();
        EXPECT_TRUE(log.Contains(c.name)) << c.name << ": " << log.Text();
        // Removes the object, so that the next case doesn't share the origin with it.
        world.DestroyImmediate(o);
    }
}

TEST_F(BadInputTest, ObjectAtAPositionThatIsNotANumberIsLeftOut) {
    LogCapture log;
    SceneObject* o = Object("Lost", {kNaN, 0, 0});
    auto* c = o->AddComponent<BoxCollider>();
    // Several steps show that the object is not reported anew on each of them.
    Steps(5);
    EXPECT_FALSE(c->InSimulation());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    // Put back somewhere real, it joins.
    o->transform().SetPosition({0, 0, 3});
    // One step is enough to take the object in after the move; no refresh is asked for by hand.
    Steps(1);
    EXPECT_TRUE(c->InSimulation());
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(BadInputTest, BadlySizedColliderOnAMovingObjectIsReportedOnlyOnce) {
    LogCapture log;
    auto* box = Box("Crate", {0, 0, 3}, {kNaN, 1, 1});
    for (int i = 0; i < 10; ++i) {
        // Each pass moves the crate, from z = 3 up to 12. A move must neither let the badly sized
        // box in nor report it again.
        box->transform().SetPosition({0, 0, 3.0f + i});
        Steps(1);
    }
    EXPECT_FALSE(box->InSimulation());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
}

TEST_F(BadInputTest, FixedSizeJoinsTheSimulation) {
    LogCapture log;
    auto* box = Box("Crate", {0, 0, 3}, {0, 0, 0});
    EXPECT_FALSE(box->InSimulation());
    // Only the field is written, with no RefreshShape: the next step has to notice the new size by
    // itself. The final count of one error shows that joining logs nothing further.
    box->size = {1, 1, 1};
    Steps(1);
    EXPECT_TRUE(box->InSimulation());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(BadInputTest, JointWithoutABodyIsReportedOnce) {
    struct JointCase {
        const char* name;
        std::function<Joint*(SceneObject&)> make;
    } const cases[] = {
        {"Gate", [](SceneObject& o) -> Joint* { return o.AddComponent<HingeJoint>(); }},
        {"Shoulder", [](SceneObject& o) -> Joint* { return o.AddComponent<ConeTwistJoint>(); }},
    };
    for (const JointCase& c : cases) {
        LogCapture log;
        BoxCollider* part = Box(c.name, {0, 1, 0}, {1, 2, 0.1f});
        // The part has a collider but no RigidBody, so the joint has nothing to hold.
        Joint* joint = c.make(part->object());
        Steps(10);
        EXPECT_FALSE(joint->InSimulation()) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.name)) << log.Text();
        world.DestroyImmediate(&part->object());
    }
}

TEST_F(BadInputTest, RagdollWithoutBodiesWarnsOnceAndDoesNothing) {
    LogCapture log;
    SceneObject* figure = Object("Scarecrow", {0, 1, 0});
    // The child has a collider and no body, which leaves the ragdoll without anything to drive.
    world.CreateObject("Hips", &figure->transform())->AddComponent<BoxCollider>();
    auto* ragdoll = figure->AddComponent<Ragdoll>();
    Steps(3);
    // Asking for limpness with no bodies must change nothing and must not bring a second warning.
    ragdoll->SetLimp(true);
    Steps(3);
    EXPECT_TRUE(ragdoll->bodies().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scarecrow")) << log.Text();
}

TEST_F(BadInputTest, BadBodyMassIsReportedAndTheRestSimulates) {
    LogCapture log;
    Floor();
    RigidBody* bad = Ball("Weightless", {0, 5, 0});
    bad->mass = kNaN;
    // Placed three units to the side, so that the two balls don't meet and the good one's landing
    // is judged on its own.
    RigidBody* good = Ball("Ball", {3, 5, 0});
    Steps(100);
    // The two bounds together demand exactly one error over the whole run.
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_LE(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_NEAR(good->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(IsFinite(bad->transform().position()));
}

TEST_F(BadInputTest, BadForcesAndMovesAreIgnored) {
    RigidBody* rb = Ball("Ball", {0, 5, 0});
    // With gravity off, nothing but the bad calls below could move the ball, so its height has to
    // stay at 5.
    rb->useGravity = false;
    Steps(1);
    // Force, velocity and target position are three separate ways in, and each gets one component
    // that is not finite. The two zeros beside it must not be applied on their own in a way that
    // moves the ball up or down.
    rb->AddForce({kNaN, 0, 0}, ForceMode::Impulse);
    rb->SetVelocity({kInf, 0, 0});
    rb->MovePosition({kNaN, 0, 0});
    Steps(5);
    EXPECT_TRUE(IsFinite(rb->transform().position()));
    EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace eng::testing
