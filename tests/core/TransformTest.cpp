/*
 * Checks transforms and rotations against values worked out by hand. The axes follow from the
 * cases: yaw 90 turns forward (+Z) to +X, and a positive pitch looks down.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace eng;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    World world;
    auto* parent = world.CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Rotation::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    auto* a = world.CreateObject("a");
    a->transform().SetPosition({10, 0, 5});
    a->transform().SetParent(&parent->transform(), true);
    ExpectNear(a->transform().position(), {10, 0, 5});
    // The world offset (0, 0, 5) turned back by yaw 90 is (-5, 0, 0), and halved by the parent's
    // scale it is -2.5. The scale of 1 is kept in the same way.
    ExpectNear(a->transform().localPosition(), {-2.5f, 0, 0});
    ExpectNear(a->transform().lossyScale(), {1, 1, 1});

    auto* b = world.CreateObject("b");
    b->transform().SetLocalPosition({1, 0, 0});
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 0, 0});
    ExpectNear(b->transform().position(), {10, 0, -2});  // +X turned by yaw 90 is -Z, scaled by 2

    // Moving the parent moves the children.
    parent->transform().SetPosition({0, 0, 0});
    ExpectNear(a->transform().position(), {0, 0, 5});
    EXPECT_EQ(parent->transform().GetChild(1), &b->transform());
    EXPECT_EQ(parent->transform().GetChild(2), nullptr);
    EXPECT_EQ(world.Find("parent/b"), b);
}

TEST(TransformTest, EulerAnglesAndLookRotationAgreeWithTheAxes) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}}, {{0, 90, 0}, {1, 0, 0}}, {{0, -90, 0}, {-1, 0, 0}}, {{-90, 0, 0}, {0, 1, 0}},
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},
    };
    for (auto& c : cases) {
        Quat q = Rotation::Euler(c.euler);
        ExpectNear(q * Vec3(0, 0, 1), c.forward);
        Vec3 back = Rotation::ToEuler(q);
        Quat again = Rotation::Euler(back);
        // Compares rotations and not angles, because at a pitch of -90 yaw and roll turn about the
        // same axis and different angles can describe one rotation.
        EXPECT_LT(Rotation::Angle(q, again), 0.01f);
        ExpectNear(Rotation::LookRotation(c.forward) * Vec3(0, 0, 1), c.forward);
    }
    // Away from that pole the angles themselves come back, with yaw as 200 and not -160.
    ExpectNear(Rotation::ToEuler(Rotation::Euler(10, 200, 5)), {10, 200, 5});
}

TEST(TransformTest, ReparentingUnderItsOwnChildIsRefused) {
    World world;
    auto* a = world.CreateObject("a");
    auto* b = world.CreateObject("b", &a->transform());
    a->transform().SetParent(&b->transform());
    // Both links are checked, since a half-done change would leave a loop or a lost child.
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

}  // namespace
