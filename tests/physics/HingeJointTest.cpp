// Hinges: the motor turns a door, the limits stop it, and both switch off again.
#include "PhysicsFixture.h"

#include "platform/physics/HingeJoint.h"

namespace eng::testing {
namespace {

class HingeJointTest : public PhysicsFixture {
protected:
    HingeJoint* hinge = nullptr;
    RigidBody* door = nullptr;

    void SetUp() override {
        // A door 1 wide, hinged on its left edge about the vertical axis.
        BoxCollider* leaf = Box("Door", {0.5f, 1, 0}, {1, 2, 0.1f});
        door = leaf->object().AddComponent<RigidBody>();
        door->mass = 5;
        door->angularDrag = 0.5f;
        hinge = leaf->object().AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = {0, 1, 0};
    }

    void Motor(float velocity, float force, bool freeSpin = false) {
        hinge->useMotor = true;
        hinge->motor.targetVelocity = velocity;
        hinge->motor.force = force;
        hinge->motor.freeSpin = freeSpin;
    }
};

TEST_F(HingeJointTest, HangsOnItsAnchorUnderGravity) {
    Steps(50);
    ASSERT_TRUE(hinge->InSimulation());
    EXPECT_NEAR(door->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(hinge->angle(), 0.0f, 1.0f);
}

TEST_F(HingeJointTest, MotorTurnsTheDoorAtItsTargetVelocity) {
    Motor(90, 500);
    Steps(25);  // half a second
    EXPECT_NEAR(hinge->velocity(), 90.0f, 5.0f);
    EXPECT_NEAR(hinge->angle(), 45.0f, 8.0f);
    // The hinge stays put while the door turns about it.
    const Vec3 edge = door->transform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::length(edge - Vec3(0, 1, 0)), 0.0f, 0.03f);
    // A positive angle is a turn about the axis the same way a positive Euler angle is.
    EXPECT_LT(Rotation::Angle(door->transform().rotation(), Rotation::AngleAxis(hinge->angle(), {0, 1, 0})), 2.0f);

    Motor(-90, 500);
    Steps(50);
    EXPECT_LT(hinge->angle(), 0.0f);
}

TEST_F(HingeJointTest, LimitsStopTheMotorAndCanBeSwitchedOff) {
    hinge->useLimits = true;
    hinge->limits = {-10, 60};
    Motor(120, 500);
    Steps(100);
    EXPECT_NEAR(hinge->angle(), 60.0f, 4.0f);
    EXPECT_NEAR(hinge->velocity(), 0.0f, 10.0f);

    hinge->useLimits = false;
    Steps(25);
    EXPECT_GT(hinge->angle(), 75.0f);
}

TEST_F(HingeJointTest, MotorOffLetsTheDoorCoastAndFreeSpinDoesNotBrake) {
    Motor(90, 500);
    Steps(25);
    hinge->useMotor = false;
    Steps(5);
    EXPECT_GT(hinge->velocity(), 45.0f);  // coasting, only drag slows it

    // A free-spinning motor with a lower target does not hold the door back.
    Motor(10, 500, true);
    Steps(5);
    EXPECT_GT(hinge->velocity(), 30.0f);
    // Without free spin the same motor brakes it to its target.
    Motor(10, 500, false);
    Steps(10);
    EXPECT_NEAR(hinge->velocity(), 10.0f, 3.0f);
}

TEST_F(HingeJointTest, WeakMotorCannotBeatAHeavyLoad) {
    door->mass = 500;
    door->angularDrag = 0;
    Steps(1);
    Motor(90, 1);
    Steps(25);
    EXPECT_LT(hinge->velocity(), 20.0f);
}

TEST_F(HingeJointTest, ConnectedBodyCarriesTheDoor) {
    BoxCollider* frameBox = Box("Frame", {0, 1, 0}, {0.1f, 2, 0.1f});
    RigidBody* frame = frameBox->object().AddComponent<RigidBody>();
    frame->isKinematic = true;
    hinge->connectedBody = frame;
    Steps(5);
    ASSERT_TRUE(hinge->InSimulation());
    for (int i = 0; i < 50; ++i) {
        frameBox->transform().SetPosition(frameBox->transform().position() + Vec3(0.04f, 0, 0));
        Steps(1);
    }
    Steps(20);
    const Vec3 edge = door->transform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::length(edge - Vec3(2, 1, 0)), 0.0f, 0.05f);
}

}  // namespace
}  // namespace eng::testing
