// Rigid bodies: forces, gravity, kinematic following, freezes, re-parenting.
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace eng::testing {
namespace {

// Only a few tests lay a floor or a ramp; in the rest a body hangs or falls in empty space, so its
// motion comes from gravity and the calls under test alone. One step is 0.02 s, which makes 50
// steps one second.
class RigidBodyTest : public PhysicsFixture {
protected:
    // Mass and gravity are set after the ball exists, so one step runs before it is handed out.
    // The caller then gets a body at rest that holds its height until a force is applied.
    RigidBody* FloatingBall(float mass = 2.0f) {
        RigidBody* rb = Ball("Ball", {0, 10, 0});
        rb->mass = mass;
        rb->useGravity = false;
        Steps(1);
        return rb;
    }
};

TEST_F(RigidBodyTest, ForceModesScaleByMassAndTime) {
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the
    // step. A push of 10 on mass 2 therefore gives 0.1, 0.2, 5 and 10 in the order of the table.
    struct Case {
        ForceMode mode;
        float expectedVz;  // after one 0.02 s step, mass 2, push 10
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        RigidBody* rb = FloatingBall();
        rb->AddForce({0, 0, 10}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().z, c.expectedVz, 1e-3f) << static_cast<int>(c.mode);
        // The next case puts its ball at the same point, so this one must be gone first or the two
        // would overlap and push each other.
        world.DestroyImmediate(&rb->object());
    }
}

TEST_F(RigidBodyTest, ForceAtAPointAlsoTurnsTheBody) {
    RigidBody* rb = FloatingBall(1.0f);
    // The lever arm (1, 0, 0) and the push (0, 0, 1) are at right angles, so the impulse spins the
    // body about the vertical axis as well as moving it. With mass 1 the speed gained is about 1,
    // well over the 0.5 asked for below.
    rb->AddForceAtPosition({0, 0, 1}, rb->transform().position() + Vec3(1, 0, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(rb->velocity().z, 0.5f);
    EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);
}

TEST_F(RigidBodyTest, FrozenRotationKeepsItsAttitude) {
    RigidBody* rb = FloatingBall(1.0f);
    rb->SetFreezeRotation(true);
    EXPECT_TRUE(rb->freezeRotation());
    rb->AddTorque({5, 5, 5}, ForceMode::Impulse);
    Steps(10);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-5f);
    EXPECT_NEAR(Rotation::Angle(rb->transform().rotation(), Rotation::Identity()), 0.0f, 1e-3f);

    // This assignment replaces the full freeze and leaves only Y free to turn. The step after it
    // runs before the torque, so the push meets the new constraints.
    rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    Steps(1);
    rb->AddTorque({5, 5, 5}, ForceMode::Impulse);
    Steps(1);
    const Vec3 w = rb->angularVelocity();
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    EXPECT_GT(std::fabs(w.y), 0.1f);
}

TEST_F(RigidBodyTest, GravityAndDragAreSwitchable) {
    RigidBody* rb = Ball("Ball", {0, 10, 0});
    // 50 steps of 0.02 s at 9.81 give a speed of 9.81 downwards. The ball starts at height 10 with
    // nothing below it, so no landing disturbs the figure.
    Steps(50);  // one second of fall
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.1f);
    rb->useGravity = false;
    // Switching gravity off stops further acceleration but keeps the speed already gained, so the
    // fall is cancelled by hand before checking that none builds up again.
    rb->SetVelocity({0, 0, 0});
    Steps(10);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
    rb->drag = 5;
    rb->SetVelocity({4, 0, 0});
    // Half a second at drag 5 leaves roughly 4 × e^-2.5, about 0.3, so the limit of 1 does not
    // depend on the exact damping formula.
    Steps(25);
    EXPECT_LT(rb->velocity().x, 1.0f);
}

TEST_F(RigidBodyTest, BallOnAGentleSlopeRollsAwayAndFallsAsleepOnlyOnceSettled) {
    // A ramp two degrees steep, falling towards +X, and a flat floor past its foot.
    SceneObject* ramp = Object("Ramp", {0, 0, 0});
    ramp->transform().SetRotation(Rotation::Euler(0, 0, -2));
    auto* slope = ramp->AddComponent<BoxCollider>();
    slope->size = {60, 1, 6};
    RefreshShape(*slope);
    // The wall's near face is at 20 - 0.5 = 19.5. A ball of radius 0.5 stops with its centre at
    // 19.0, the value expected at the end.
    Box("Wall", {20, 1, 0}, {1, 4, 6});
    const float a = 2 * Mathf::Deg2Rad;
    // Half the ramp's thickness measured vertically is 0.5 / cos(a), and ten units uphill add 10 ×
    // tan(a), about 0.35. The ball starts about 0.01 above this surface, so it settles without a
    // bounce.
    const float top = 0.5f / std::cos(a) + 10 * std::tan(a);  // the ramp's surface at x = -10
    RigidBody* ball = Ball("Ball", {-10, top + 0.51f, 0});
    Steps(250);  // five seconds: it starts slowly, at a fortieth of a g
    // A ball that starts this slowly could be taken for one at rest; it has to stay awake while
    // the slope still speeds it up.
    EXPECT_FALSE(ball->IsSleeping());
    EXPECT_GT(ball->transform().position().x, -8.0f);
    // Against the wall it comes to rest, and then sleeps.
    Steps(1500);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_NEAR(ball->transform().position().x, 19.0f, 0.1f);
}

TEST_F(RigidBodyTest, DynamicBodyWritesItsTransformAndKinematicFollowsIt) {
    RigidBody* rb = Ball("Ball", {0, 10, 0});
    Steps(25);
    EXPECT_LT(rb->transform().position().y, 9.0f);

    rb->isKinematic = true;
    Steps(1);
    // The height is read after the step that follows the switch to kinematic, so the last bit of
    // falling cannot count as drift.
    const float y = rb->transform().position().y;
    Steps(10);
    EXPECT_NEAR(rb->transform().position().y, y, 1e-5f);
    rb->transform().SetPosition({3, 3, 3});
    Steps(1);
    EXPECT_NEAR(glm::length(rb->transform().position() - Vec3(3, 3, 3)), 0.0f, 1e-5f);
    // The transform alone would satisfy the check above. The ray proves that the collider has
    // moved to the new place as well.
    EXPECT_TRUE(Physics::Raycast({3, 10, 3}, {0, -1, 0}));
}

TEST_F(RigidBodyTest, KinematicBodyPushesDynamicOnes) {
    Floor();
    RigidBody* pusher = Ball("Pusher", {-3, 0.5f, 0});
    pusher->isKinematic = true;
    RigidBody* ball = Ball("Ball", {0, 0.5f, 0});
    Steps(10);
    // The pusher advances 0.1 per step from -3 to 1. The two balls touch once it reaches -1, so
    // the rest of its path has to shove the other one along.
    for (int i = 0; i < 40; ++i) {
        pusher->transform().SetPosition(pusher->transform().position() + Vec3(0.1f, 0, 0));
        Steps(1);
    }
    EXPECT_GT(ball->transform().position().x, 0.5f);
}

TEST_F(RigidBodyTest, BodyReparentedUnderAMovingPlatformTravelsWithIt) {
    // The platform's top is at 1 + 0.1 = 1.1, so a ball of radius 0.3 rests with its centre at
    // 1.4, where it starts and where it must still be at the end.
    BoxCollider* platform = Box("Drawer", {0, 1, 0}, {2, 0.2f, 2});
    RigidBody* drawer = platform->object().AddComponent<RigidBody>();
    drawer->isKinematic = true;
    RigidBody* item = Ball("Bottle", {0, 1.4f, 0}, 0.3f);
    Steps(30);  // settle on the platform
    item->transform().SetParent(&platform->transform(), true);
    // Fifty moves of 0.02 carry the platform 1.0 along Z, and the item has to cover the same
    // distance.
    for (int i = 0; i < 50; ++i) {
        platform->transform().SetPosition(platform->transform().position() + Vec3(0, 0, 0.02f));
        Steps(1);
    }
    EXPECT_NEAR(item->transform().position().z, 1.0f, 0.1f);
    EXPECT_NEAR(item->transform().position().y, 1.4f, 0.05f);
}

TEST_F(RigidBodyTest, NestedBodiesEachKeepTheirOwnSimulatedPose) {
    // A child body joined before its parent, as bones may be: both fall as
    // free bodies, the child not dragged by the parent's write.
    Floor();
    SceneObject* parent = Object("Hips", {0, 3, 0});
    SceneObject* child = world.CreateObject("Leg", &parent->transform());
    // The leg starts at world (2, 5, 0), two above the hips. If the parent's fall were added to
    // the child's own, the leg would drop twice as far and close this gap.
    child->transform().SetLocalPosition({2, 2, 0});
    auto* legShape = child->AddComponent<SphereCollider>();
    RigidBody* leg = child->AddComponent<RigidBody>();
    auto* hipShape = parent->AddComponent<SphereCollider>();
    RigidBody* hips = parent->AddComponent<RigidBody>();
    (void)legShape;
    (void)hipShape;
    Steps(20);  // both in free fall: the gap between them stays as it was
    EXPECT_NEAR(leg->transform().position().y - hips->transform().position().y, 2.0f, 1e-3f);
    Steps(150);
    EXPECT_NEAR(hips->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(leg->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(leg->transform().position().x, 2.0f, 0.05f);
}

TEST_F(RigidBodyTest, CollidersUnderABodyMoveWithIt) {
    RigidBody* rb = Ball("Cart", {0, 10, 0});
    SceneObject* child = world.CreateObject("Handle", &rb->transform());
    child->transform().SetLocalPosition({0, 0, 2});
    // The child has a collider but no body of its own, so it belongs to the nearest body above it,
    // the cart.
    child->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    Collider* handle = child->GetComponent<Collider>();
    RefreshShape(*handle);
    EXPECT_EQ(handle->attachedRigidbody(), rb);
    Steps(25);
    RaycastHit hit;
    // The position is read after the fall, so the ray starts above where the handle is now. At two
    // units along Z it passes clear of the cart's own sphere.
    const Vec3 p = child->transform().position();
    ASSERT_TRUE(Physics::Raycast(p + Vec3(0, 5, 0), {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, handle);
    EXPECT_EQ(hit.rigidbody(), rb);
}

TEST_F(RigidBodyTest, BoundsFollowTheShapeAndScale) {
    BoxCollider* box = Box("Crate", {1, 2, 3}, {2, 4, 6});
    box->object().transform().SetLocalScale({2, 1, 1});
    Steps(1);
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.center().x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.size().x, 4.0f, 0.1f);
    EXPECT_NEAR(b.size().y, 4.0f, 0.1f);
    EXPECT_NEAR(b.size().z, 6.0f, 0.1f);
    // Unscaled, the box would span 0 to 2 in x; doubled it spans -1 to 3. A point at 2.5 is inside
    // only if the scale counts.
    EXPECT_TRUE(b.Contains({2.5f, 2, 3}));
}

}  // namespace
}  // namespace eng::testing
