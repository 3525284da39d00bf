// Carrying and throwing in "Scene City": the crates in the hall's corner.
#include <algorithm>

#include "game/interaction/DragDistance.h"
#include "game/player/PlayerFunctions.h"
#include "platform/physics/RigidBody.h"
#include "tests/interaction/GrabFixture.h"

namespace grab_test {
namespace {

constexpr Vec3 kCrateStand{2.2f, 1.1f, -1.6f};

class DragTest : public GrabTest {
protected:
    // Picks up the crate the player looks at from kCrateStand.
    eng::SceneObject* PickCrate(const std::string& name = "Props/Crate 2") {
        eng::SceneObject* crate = Object(name);
        if (!crate) return nullptr;
        StandLookingAt(kCrateStand, crate->transform().position());
        EXPECT_EQ(drag->objectRaycast.get(), crate);
        Press(KeyCode::Q);
        EXPECT_TRUE(drag->isObjectHeld);
        return crate;
    }
};

TEST_F(DragTest, ACarriedCrateFollowsTheViewAndIsNotDroppedByADoublePress) {
    StartCity();
    eng::Ref<eng::SceneObject> crate(PickCrate());
    ASSERT_TRUE(crate);
    // Picked up from farther than maxDistance - 1, it is held at minDistance + 0.25.
    EXPECT_FLOAT_EQ(drag->distance, drag->minDistance + 0.25f);
    auto* body = crate->GetComponent<eng::RigidBody>();
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_TRUE(gm->DownGrabUI->activeSelf());
    EXPECT_TRUE(gm->isOverlapping);
    Frames(1);
    EXPECT_TRUE(gm->isHeld);
    EXPECT_FALSE(drag->pfunc->enabled());

    // A second press inside the half second is ignored.
    Press(KeyCode::Q);
    EXPECT_TRUE(drag->isObjectHeld);

    Seconds(1.0f);
    const Vec3 eye = camera().transform().position();
    EXPECT_NEAR(eng::Vector3::Distance(crate->transform().position(), eye), 1.75f, 0.15f);

    // The scroll wheel moves it between the near and the far limit.
    for (int i = 0; i < 30; ++i) {
        eng::Input::Scroll({0, 5});
        Frames(1);
    }
    Frames(1);
    EXPECT_LE(drag->distance, drag->maxDistance + 5 * 0.1f * drag->objectZoomSpeed + 1e-4f);
    Frames(1);
    EXPECT_FLOAT_EQ(std::clamp(drag->distance, drag->minDistance, drag->maxDistance), drag->maxDistance);
    for (int i = 0; i < 30; ++i) {
        eng::Input::Scroll({0, -5});
        Frames(1);
    }
    Frames(2);
    EXPECT_FLOAT_EQ(std::clamp(drag->distance, drag->minDistance, drag->maxDistance), drag->minDistance);

    // Once the half second is over, the grab key drops it where it is.
    Press(KeyCode::Q);
    EXPECT_FALSE(drag->isObjectHeld);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(body->freezeRotation());
    EXPECT_FALSE(gm->DownGrabUI->activeSelf());
    EXPECT_FALSE(gm->isOverlapping);
    EXPECT_TRUE(drag->pfunc->enabled());
    Frames(1);
    EXPECT_FALSE(gm->isHeld);
}

TEST_F(DragTest, ACrateHeldBeyondTheGrabDistanceIsDropped) {
    StartCity();
    eng::Ref<eng::SceneObject> crate(PickCrate());
    ASSERT_TRUE(crate);
    Seconds(0.5f);
    // The player ends up far from it in one step (as if it had stuck behind a wall).
    Teleport({0.0f, 1.1f, 8.0f});
    Frames(1);
    EXPECT_FALSE(drag->isObjectHeld);
    EXPECT_FALSE(drag->objectHeld);
    EXPECT_TRUE(crate->GetComponent<eng::RigidBody>()->useGravity);
    EXPECT_FALSE(gm->DownGrabUI->activeSelf());
    // It falls back to the floor instead of flying after the player.
    Seconds(2.0f);
    EXPECT_GT(eng::Vector3::Distance(crate->transform().position(), playerTransform().position()), 4.0f);
    EXPECT_LT(crate->transform().position().y, 0.4f);
}

TEST_F(DragTest, ThrowingHurlsTheCrateAlongTheView) {
    StartCity();
    eng::Ref<eng::SceneObject> crate(PickCrate());
    ASSERT_TRUE(crate);
    Seconds(0.6f);
    // Turn towards the open hall first and hurl it that way.
    look->rotationX = -90.0f;
    look->rotationY = 10.0f;
    Seconds(0.5f);
    eng::LogCapture log;
    eng::Input::PressKey(KeyCode::G);
    Frames(1);
    EXPECT_FALSE(drag->isObjectHeld);
    EXPECT_FALSE(drag->pfunc->enabled());  // lean and zoom come back a frame later
    EXPECT_FALSE(log.Contains("Throw"));
    Frames(1);
    eng::Input::ReleaseKey(KeyCode::G);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Throw"));
    EXPECT_TRUE(drag->pfunc->enabled());
    // ThrowStrength x 10 as a force over one physics step.
    auto* body = crate->GetComponent<eng::RigidBody>();
    const float expected = drag->ThrowStrength * 10.0f * 0.02f / body->mass;
    const float startX = crate->transform().position().x;
    Frames(3);
    EXPECT_LT(body->velocity().x, -0.8f * expected) << "it flies towards -x, the way the player looks";
    Frames(10);
    EXPECT_LT(crate->transform().position().x, startX - 0.4f);
    EXPECT_TRUE(body->useGravity);
}

TEST_F(DragTest, ABottleIsTurnedWithTheRotateKeyAndHeldAtItsOwnDistance) {
    StartCity();
    eng::Ref<eng::SceneObject> bottle(Object("Props/Bottle"));
    ASSERT_TRUE(bottle);
    bottle->AddComponent<game::DragDistance>()->dragDistance = 0.8f;
    StandLookingAt({-2.75f, 1.1f, 0.3f}, bottle->transform().position());
    ASSERT_EQ(drag->objectRaycast.get(), bottle.get());
    Press(KeyCode::Q);
    ASSERT_TRUE(drag->isObjectHeld);
    EXPECT_FLOAT_EQ(drag->distance, 0.8f);
    Seconds(0.6f);

    const eng::Quat before = bottle->transform().rotation();
    const float yaw = look->rotationX;
    eng::Input::PressKey(KeyCode::Mouse0);
    Frames(1);
    for (int i = 0; i < 10; ++i) {
        eng::Input::AddLook({0.0f, 1.0f});
        Frames(1);
    }
    EXPECT_FALSE(look->enabled()) << "the look is held while the object turns";
    eng::Input::ReleaseKey(KeyCode::Mouse0);
    Frames(2);
    EXPECT_TRUE(look->enabled());
    EXPECT_FLOAT_EQ(look->rotationX, yaw);
    EXPECT_GT(eng::Rotation::Angle(before, bottle->transform().rotation()), 45.0f);

    // Letting go while still turning gives the look back too.
    eng::Input::PressKey(KeyCode::Mouse0);
    Frames(2);
    Press(KeyCode::Q);
    EXPECT_FALSE(drag->isObjectHeld);
    EXPECT_TRUE(look->enabled());
    eng::Input::ReleaseKey(KeyCode::Mouse0);
}

}  // namespace
}  // namespace grab_test
