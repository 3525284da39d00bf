// Ragdolls: a two-bone figure (hips and an arm on a cone-twist joint) that is
// animated or limp, whose joint limits hold and whose bones ignore each other.
#include "PhysicsFixture.h"

#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"

#include <cmath>

namespace eng::testing {
namespace {

class RagdollTest : public PhysicsFixture {
protected:
    SceneObject* figure = nullptr;
    RigidBody* hips = nullptr;
    RigidBody* arm = nullptr;
    ConeTwistJoint* joint = nullptr;
    Ragdoll* ragdoll = nullptr;

    // The arm sticks out sideways from the hips along +X; its box reaches a
    // little into the hips', as bones do at a joint.
    void MakeFigure(float swingSpan, float twistSpan, bool limp) {
        Floor();
        figure = Object("Monster", {0, 3, 0});
        SceneObject* h = world.CreateObject("Hips", &figure->transform());
        auto* hipsBox = h->AddComponent<BoxCollider>();
        hipsBox->size = {0.4f, 0.3f, 0.3f};
        RefreshShape(*hipsBox);
        hips = h->AddComponent<RigidBody>();
        hips->mass = 4;

        SceneObject* a = world.CreateObject("Arm", &h->transform());
        a->transform().SetLocalPosition({0.2f, 0, 0});  // the shoulder, at the side of the hips
        auto* armBox = a->AddComponent<BoxCollider>();
        armBox->size = {0.8f, 0.12f, 0.12f};
        armBox->center = {0.35f, 0, 0};
        RefreshShape(*armBox);
        arm = a->AddComponent<RigidBody>();
        joint = a->AddComponent<ConeTwistJoint>();
        joint->axis = {1, 0, 0};
        joint->swingAxis = {0, 1, 0};
        joint->connectedBody = hips;
        joint->swingSpan1 = joint->swingSpan2 = swingSpan;
        joint->twistSpan = twistSpan;

        ragdoll = figure->AddComponent<Ragdoll>();
        ragdoll->limp = limp;
        Steps(1);  // the ragdoll starts and the joint is built
    }

    // The arm's turn away from its rest direction on the hips, and its twist about itself, in degrees.
    float Swing() const {
        const Vec3 armAxis = arm->transform().rotation() * Vec3(1, 0, 0);
        const Vec3 rest = hips->transform().rotation() * Vec3(1, 0, 0);
        return std::acos(std::clamp(glm::dot(armAxis, rest), -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    float Twist() const {
        const Quat q = glm::inverse(hips->transform().rotation()) * arm->transform().rotation();
        return std::fabs(2.0f * std::atan2(q.x, q.w) * Mathf::Rad2Deg);
    }
};

struct SpinCase {
    const char* name;
    Vec3 spin;       // angular velocity given to the arm, radians per second (a limb flung hard)
    float span;      // the joint's limit for that way of turning
    bool twist;      // measured as twist rather than swing
    float expectAtLeast, expectAtMost;  // the largest angle reached
};

// 6 rad/s turns a bone about 7 degrees a step: it may pass its limit by that
// much before the joint catches it.

TEST_F(RagdollTest, JointLimitsHoldAgainstASpinningArm) {
    const SpinCase cases[] = {
        {"swing towards the swing axis", {0, 0, 6}, 30, false, 20, 37},
        {"swing across it", {0, 6, 0}, 30, false, 20, 37},
        {"twist", {6, 0, 0}, 15, true, 8, 22},
        {"wide limits let it go further", {0, 0, 6}, 120, false, 60, 127},
    };
    Physics::SetGravity({0, 0, 0});
    for (const SpinCase& c : cases) {
        if (figure) {
            world.DestroyImmediate(figure);
            world.DestroyImmediate(world.Find("Floor"));
        }
        MakeFigure(c.twist ? 30 : c.span, c.twist ? c.span : 15, true);
        ASSERT_TRUE(joint->InSimulation()) << c.name;
        arm->SetAngularVelocity(c.spin);
        float most = 0;
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            most = std::max(most, c.twist ? Twist() : Swing());
        }
        EXPECT_GE(most, c.expectAtLeast) << c.name;
        EXPECT_LE(most, c.expectAtMost) << c.name;
        // The arm stays on its shoulder.
        const Vec3 shoulder = hips->transform().TransformPoint({0.2f, 0, 0});
        EXPECT_NEAR(glm::length(arm->transform().position() - shoulder), 0.0f, 0.03f) << c.name;
    }
}

TEST_F(RagdollTest, LimpFigureFallsInOnePieceAndItsBonesIgnoreEachOther) {
    MakeFigure(30, 15, true);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*hips->mainCollider(), *arm->mainCollider()));
    EXPECT_EQ(ragdoll->bodies(), (std::vector<RigidBody*>{hips, arm}));
    float most = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        most = std::max(most, Swing());
    }
    // Down on the floor: the hips lie on it and the arm rests beside them
    // without the overlapping boxes having pushed each other apart.
    EXPECT_NEAR(hips->transform().position().y, 0.15f, 0.05f);
    EXPECT_LT(arm->transform().position().y, 0.3f);
    EXPECT_LE(most, 36.0f);
    const Vec3 shoulder = hips->transform().TransformPoint({0.2f, 0, 0});
    EXPECT_NEAR(glm::length(arm->transform().position() - shoulder), 0.0f, 0.03f);
}

TEST_F(RagdollTest, AnimatedFigureFollowsItsTransformsAgainAfterGoingLimp) {
    MakeFigure(30, 15, false);
    // Animated: kinematic, no gravity, nothing falls.
    Steps(20);
    EXPECT_TRUE(hips->isKinematic);
    EXPECT_FALSE(arm->useGravity);
    EXPECT_NEAR(hips->transform().position().y, 3.0f, 1e-4f);

    ragdoll->SetLimp(true);
    EXPECT_TRUE(ragdoll->IsLimp());
    Steps(150);
    EXPECT_LT(hips->transform().position().y, 0.5f);

    ragdoll->SetLimp(false);
    Steps(2);
    const Vec3 lying = arm->transform().position();
    Steps(20);
    EXPECT_NEAR(glm::length(arm->transform().position() - lying), 0.0f, 1e-4f);

    // A clip stands the figure up somewhere else: its bodies go with the bones.
    hips->transform().SetLocalPose({0, 0, 0}, Rotation::Identity());
    arm->transform().SetLocalPose({0.2f, 0, 0}, Rotation::Identity());
    figure->transform().SetPosition({5, 2, 0});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5.6f, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider, arm->mainCollider());
    EXPECT_NEAR(hit.point.y, 2.06f, 0.01f);
    Steps(10);
    EXPECT_NEAR(hips->transform().position().y, 2.0f, 1e-4f);
}

TEST_F(RagdollTest, AnimatedTriggerBonesMeetOnlyWhatMovesByItselfAndRaysStillFindThem) {
    // Standing in the floor and in a still trigger zone, as a monster's feet
    // and hands do, with bones that are triggers while it lives.
    MakeFigure(30, 15, false);
    figure->transform().SetPosition({0, 0.1f, 0});
    Box("Zone", {-0.4f, 0.1f, 0}, {1, 1, 1}, 0, true);  // over the hips
    for (Collider* c : ragdoll->colliders()) c->isTrigger = true;
    auto* hipsHooks = hips->object().AddComponent<HookRecorder>();
    auto* armHooks = arm->object().AddComponent<HookRecorder>();
    Steps(10);
    EXPECT_TRUE(hipsHooks->events.empty());
    EXPECT_TRUE(armHooks->events.empty());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.6f, 3, 0}, {0, -1, 0}, hit, 10, Layers::DefaultRaycastLayers,
                                 QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, arm->mainCollider());

    // A stone dropped through the arm still sets off its trigger.
    Ball("Stone", {0.6f, 1.0f, 0}, 0.05f);
    Steps(40);
    EXPECT_GE(armHooks->Count("TriggerEnter"), 1);
    for (auto& e : armHooks->events) EXPECT_EQ(e.other, "Stone") << e.kind;

    // Limp and solid, the bones meet the floor again.
    for (Collider* c : ragdoll->colliders()) c->isTrigger = false;
    ragdoll->SetLimp(true);
    Steps(60);
    EXPECT_GE(hipsHooks->Count("CollisionEnter"), 1);
    EXPECT_NEAR(hips->transform().position().y, 0.15f, 0.05f);
}

}  // namespace
}  // namespace eng::testing
