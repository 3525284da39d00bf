// Trigger and collision hooks, ignored pairs and the layer matrix.
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

namespace eng::testing {
namespace {

// Checks when trigger and collision hooks fire and which colliders are allowed to meet at all.
// Tests place colliders and bodies with the fixture's helpers, put HookRecorders on them, step the
// world and read the recorded events. The trigger tests share a zone and a mover, which exist only
// after MakeZoneAndMover has run; other tests build their own scene and leave those members null.
// The filtering tests watch whether a ball ends up on the floor or falls through it.
class ContactTest : public PhysicsFixture {
protected:
    // A trigger volume around z = 0 and a kinematic body that the test moves through it.
    BoxCollider* zone = nullptr;
    HookRecorder* zoneHooks = nullptr;
    SceneObject* mover = nullptr;
    HookRecorder* moverHooks = nullptr;

    void MakeZoneAndMover() {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        zoneHooks = zone->object().AddComponent<HookRecorder>();
        RigidBody* rb = Ball("Mover", {0, 0, -5}, 0.25f);
        // Kinematic, so gravity does not pull it and it stays wherever MoveTo puts it.
        rb->isKinematic = true;
        mover = &rb->object();
        moverHooks = mover->AddComponent<HookRecorder>();
        Steps(1);
    }

    void MoveTo(const Vec3& p) {
        mover->transform().SetPosition(p);
        // Setting the position alone reports nothing. The overlap is found in the step that
        // follows.
        Steps(1);
    }
};

TEST_F(ContactTest, TriggerEntersStaysEveryStepAndExits) {
    MakeZoneAndMover();
    MoveTo({0, 0, 0});
    EXPECT_EQ(zoneHooks->Count("TriggerEnter"), 1);
    EXPECT_EQ(moverHooks->Count("TriggerEnter"), 1);  // both sides hear of it
    EXPECT_EQ(zoneHooks->events.back().other, "Mover");
    EXPECT_EQ(moverHooks->events.back().other, "Zone");
    Steps(5);
    // The step that entered counted no stay, so five more steps give exactly five. The step that
    // leaves adds none either, as the later check shows.
    EXPECT_EQ(zoneHooks->Count("TriggerStay"), 5);
    EXPECT_EQ(zoneHooks->Count("TriggerExit"), 0);
    MoveTo({0, 0, 5});
    EXPECT_EQ(zoneHooks->Count("TriggerExit"), 1);
    EXPECT_EQ(moverHooks->Count("TriggerExit"), 1);
    Steps(3);
    EXPECT_EQ(zoneHooks->Count("TriggerStay"), 5);
    EXPECT_EQ(zoneHooks->Count("TriggerEnter"), 1);
}

TEST_F(ContactTest, TriggerExitsWhenTheColliderInsideIsDisabledOrDestroyed) {
    MakeZoneAndMover();
    MoveTo({0, 0, 0});
    mover->GetComponent<Collider>()->SetEnabled(false);
    // No step has run since the collider was switched off: the exit is reported from within
    // SetEnabled.
    EXPECT_EQ(zoneHooks->Count("TriggerExit"), 1);
    Steps(2);
    EXPECT_EQ(zoneHooks->Count("TriggerStay"), 0);
    mover->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    // Enabling it again inside the zone counts as a new entry, found by the next step.
    EXPECT_EQ(zoneHooks->Count("TriggerEnter"), 2);

    world.Destroy(mover);
    Steps(1);  // the destroy happens at the end of this frame
    EXPECT_EQ(zoneHooks->Count("TriggerExit"), 2);
    // The recorder reads the other object's name inside the hook, so the object must still be
    // there when its exit is reported.
    EXPECT_EQ(zoneHooks->events.back().other, "Mover");
    const int stays = zoneHooks->Count("TriggerStay");
    Steps(3);
    EXPECT_EQ(zoneHooks->Count("TriggerStay"), stays);
}

TEST_F(ContactTest, BodyAsleepInsideATriggerStillStays) {
    Floor();
    // A local that hides the fixture's member of the same name, which is null here.
    auto* zoneHooks = Box("Zone", {0, 0.5f, 0}, {3, 1, 3}, 0, true)->object().AddComponent<HookRecorder>();
    RigidBody* ball = Ball("Ball", {0, 0.6f, 0});
    // Six seconds, enough for the ball to drop 0.1 onto the floor and fall asleep.
    Steps(300);
    EXPECT_TRUE(ball->IsSleeping());
    const int stays = zoneHooks->Count("TriggerStay");
    Steps(10);
    // Stays must keep coming once per step even though the sleeping ball no longer moves.
    EXPECT_EQ(zoneHooks->Count("TriggerStay"), stays + 10);
    EXPECT_EQ(zoneHooks->Count("TriggerExit"), 0);
}

TEST_F(ContactTest, ZoneTurnedSolidEndsTheTriggerThenBeginsACollision) {
    auto* zoneHooks = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true)->object().AddComponent<HookRecorder>();
    RigidBody* ball = Ball("Ball", {0, 0.9f, 0}, 0.25f);  // poking out of the top of the zone
    // Without gravity the ball keeps its overlap, from y = 0.65 up to the zone's top at 1.
    ball->useGravity = false;
    Steps(2);
    ASSERT_EQ(zoneHooks->Count("TriggerEnter"), 1);
    // Forget the entry, so that the two events below come from the switch alone.
    zoneHooks->events.clear();
    // A plain field edit, picked up by the next step. That one step must close the trigger before
    // it opens the collision.
    zoneHooks->object().GetComponent<Collider>()->isTrigger = false;
    Steps(1);
    ASSERT_EQ(zoneHooks->events.size(), 2u);
    EXPECT_EQ(zoneHooks->events[0].kind, "TriggerExit");
    EXPECT_EQ(zoneHooks->events[1].kind, "CollisionEnter");
    EXPECT_EQ(zoneHooks->events[1].other, "Ball");
}

TEST_F(ContactTest, StaticCollidersDoNotTriggerEachOther) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true)->object().AddComponent<HookRecorder>();
    // The wall lies wholly inside the zone, but neither object has a RigidBody, so no event is
    // due.
    auto* wallHooks = Box("Wall", {0, 0, 0}, {1, 1, 1})->object().AddComponent<HookRecorder>();
    Steps(3);
    EXPECT_TRUE(wallHooks->events.empty());
}

TEST_F(ContactTest, FallingBallReportsCollisionWithPointAndNormalToBothObjects) {
    auto* floorHooks = Floor()->object().AddComponent<HookRecorder>();
    RigidBody* ball = Ball("Ball", {0, 3, 0});
    auto* ballHooks = ball->object().AddComponent<HookRecorder>();
    Steps(100);
    // The ball stays on the floor for many of these steps, but resting contact is not reported as
    // another enter.
    ASSERT_EQ(ballHooks->Count("CollisionEnter"), 1);
    ASSERT_EQ(floorHooks->Count("CollisionEnter"), 1);
    const auto& hitBall = ballHooks->events.front();
    EXPECT_EQ(hitBall.other, "Floor");
    EXPECT_NEAR(hitBall.normal.y, 1.0f, 1e-3f);        // out of the floor, towards the ball
    EXPECT_GT(hitBall.relativeVelocity.y, 3.0f);       // the floor rushed up at the ball
    // Each side gets the normal pointing towards itself, so the floor sees the opposite sign.
    EXPECT_NEAR(floorHooks->events.front().normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);

    ball->transform().SetPosition({0, 5, 0});  // lifted clear
    Steps(1);
    EXPECT_EQ(ballHooks->Count("CollisionExit"), 1);
    EXPECT_EQ(floorHooks->Count("CollisionExit"), 1);
}

TEST_F(ContactTest, IgnoredPairPassesThroughUntilSwitchedBack) {
    BoxCollider* floor = Floor();
    RigidBody* ball = Ball("Ball", {0, 1, 0});
    Collider* ballCollider = ball->mainCollider();
    Physics::IgnoreCollision(*floor, *ballCollider);
    // Asked in the opposite order on purpose: an ignored pair has no first and second.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*ballCollider, *floor));
    Steps(50);
    // The floor fills y = -1 to 0, so a centre below -1 means the ball went through it.
    EXPECT_LT(ball->transform().position().y, -1.0f);

    Physics::IgnoreCollision(*floor, *ballCollider, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*floor, *ballCollider));
    ball->transform().SetPosition({0, 1, 0});
    // Clears the speed gained in the fall, which a new position alone would leave in place.
    ball->SetVelocity({0, 0, 0});
    Steps(80);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, IgnoredPairStaysIgnoredAcrossDisableAndEnable) {
    BoxCollider* floor = Floor();
    RigidBody* ball = Ball("Ball", {0, 1, 0});
    Physics::IgnoreCollision(*floor, *ball->mainCollider());
    floor->SetEnabled(false);
    // Switching off and on registers the floor anew, and the ignored pair has to outlast that.
    floor->SetEnabled(true);
    Steps(50);
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(ContactTest, LayerMatrixSeparatesLayers) {
    constexpr int kDebris = 9;
    Floor();
    RigidBody* ball = Ball("Ball", {0, 1, 0});
    // Ball takes no layer, so it is set here and takes effect with the steps below.
    ball->object().layer = kDebris;
    Physics::IgnoreLayerCollision(0, kDebris);
    // The layer matrix is symmetric too: set as (0, 9), read as (9, 0).
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kDebris, 0));
    Steps(50);
    EXPECT_LT(ball->transform().position().y, -1.0f);
    Physics::IgnoreLayerCollision(0, kDebris, false);
    ball->transform().SetPosition({0, 1, 0});
    ball->SetVelocity({0, 0, 0});
    Steps(80);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, DisabledColliderIsInvisibleToRays) {
    BoxCollider* wall = Box("Wall", {0, 0, 3}, {2, 2, 0.2f});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // The object is active already. It is the collider's own switch that brings the wall back.
    wall->object().SetActive(true);
    wall->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall->object().SetActive(false);
    // An enabled collider still vanishes when its object is inactive, and at once, without a step.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace eng::testing
