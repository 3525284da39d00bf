// The capsule's collide-and-slide against plain geometry, without scene objects.
#include "platform/physics/detail/CapsuleMover.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace eng::detail {
namespace {

class CapsuleMoverTest : public ::testing::Test {
protected:
    PhysicsScene scene;
    PhysObject* capsule = nullptr;
    CapsuleShapeSettings settings;  // height 2, radius 0.5, slope 45, step 0.3
    Vec3 centre{0, 1.01f, 0};       // standing on the floor at y = 0

    void SetUp() override {
        Log::SetEcho(false);
        AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
        ShapeSpec s;
        s.kind = ShapeKind::Capsule;
        s.radius = settings.radius;
        s.height = settings.height;
        BodySpec b;
        b.kind = BodyKind::Character;
        capsule = scene.Create("Player", s, b, centre, Rotation::Identity(), nullptr, 0, false);
        ASSERT_NE(capsule, nullptr);
    }

    PhysObject* AddBox(const std::string& name, const Vec3& pos, const Vec3& size,
                       const Quat& rot = Rotation::Identity()) {
        ShapeSpec s;
        s.size = size;
        return scene.Create(name, s, BodySpec{}, pos, rot, nullptr, 0, false);
    }

    CapsuleMoveResult Move(const Vec3& delta) {
        CapsuleMover mover(scene, capsule, settings);
        scene.SetPose(capsule, centre, Rotation::Identity());
        CapsuleMoveResult r = mover.Move(centre, delta);
        centre = r.centre;
        scene.SetPose(capsule, centre, Rotation::Identity());
        return r;
    }

    // Walks forward (+Z) with gravity for a number of 0.02 s frames.
    unsigned Walk(int frames, float speed = 3.0f) {
        unsigned flags = 0;
        for (int i = 0; i < frames; ++i) flags = Move(Vec3(0, -0.2f, speed * 0.02f)).flags;
        return flags;
    }
};

TEST_F(CapsuleMoverTest, FallingOntoTheFloorIsGroundedAndStaysAboveIt) {
    centre.y = 3;
    unsigned flags = 0;
    for (int i = 0; i < 60; ++i) flags = Move(Vec3(0, -0.2f, 0)).flags;
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_FALSE(flags & CollisionFlags::Sides);
    EXPECT_NEAR(centre.y, 1.0f, 0.02f);
    EXPECT_GE(centre.y, 1.0f);
}

TEST_F(CapsuleMoverTest, InTheAirNothingIsTouched) {
    centre.y = 5;
    const CapsuleMoveResult r = Move(Vec3(0.1f, -0.1f, 0));
    EXPECT_EQ(r.flags, CollisionFlags::None);
    EXPECT_TRUE(r.contacts.empty());
    EXPECT_NEAR(centre.x, 0.1f, 1e-4f);
    EXPECT_NEAR(centre.y, 4.9f, 1e-4f);
}

TEST_F(CapsuleMoverTest, WallStopsTheMoveAndSlidesAlongIt) {
    AddBox("Wall", {0, 1.5f, 3}, {10, 3, 1});  // face at z = 2.5
    unsigned flags = 0;
    for (int i = 0; i < 100; ++i) flags |= Move(Vec3(0.02f, -0.1f, 0.06f)).flags;
    EXPECT_TRUE(flags & CollisionFlags::Sides);
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_LE(centre.z, 2.0f + 1e-3f);
    EXPECT_GT(centre.z, 1.9f);
    EXPECT_GT(centre.x, 1.5f);  // the sideways part went on along the wall
}

struct StepCase {
    const char* name;
    float stepHeight;
    bool climbs;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class CapsuleStepTest : public CapsuleMoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CapsuleStepTest, StepsUpToTheStepOffsetAreClimbed) {
    const StepCase c = GetParam();
    AddBox("Step", {0, c.stepHeight * 0.5f, 3.5f}, {4, c.stepHeight, 4});  // front face at z = 1.5
    Walk(80);
    if (c.climbs) {
        EXPECT_GT(centre.z, 2.5f) << c.name;
        EXPECT_NEAR(centre.y, 1.0f + c.stepHeight, 0.03f) << c.name;
    } else {
        EXPECT_LT(centre.z, 1.1f) << c.name;  // the rounded bottom may reach over the edge
        EXPECT_NEAR(centre.y, 1.0f, 0.03f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, CapsuleStepTest,
                         ::testing::Values(StepCase{"low", 0.1f, true}, StepCase{"at offset", 0.28f, true},
                                           StepCase{"just above", 0.36f, false}, StepCase{"high", 0.6f, false}),
                         [](const auto& p) { return std::to_string(static_cast<int>(p.param.stepHeight * 100)); });

struct SlopeCase {
    float degrees;
    bool climbs;
};

void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class CapsuleSlopeTest : public CapsuleMoverTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(CapsuleSlopeTest, SlopesSteeperThanTheLimitAreRefused) {
    const SlopeCase c = GetParam();
    // A long ramp rising towards +Z, starting at z = 2.
    const float len = 12;
    const float a = c.degrees * Mathf::Deg2Rad;
    const Vec3 mid(0, std::sin(a) * len * 0.5f - std::cos(a) * 0.5f, 2 + std::cos(a) * len * 0.5f + std::sin(a) * 0.5f);
    AddBox("Ramp", mid, {6, 1, len}, Rotation::Euler(-c.degrees, 0, 0));
    Walk(150);
    if (c.climbs) EXPECT_GT(centre.y, 2.0f) << c.degrees;
    else EXPECT_LT(centre.y, 1.0f + 0.3f + 0.05f) << c.degrees;
}

INSTANTIATE_TEST_SUITE_P(Angles, CapsuleSlopeTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{35, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}),
                         [](const auto& p) { return std::to_string(static_cast<int>(p.param.degrees)); });

TEST_F(CapsuleMoverTest, CeilingStopsAJumpAndReportsAbove) {
    AddBox("Ceiling", {0, 2.8f, 0}, {6, 0.2f, 6});  // underside at 2.7
    unsigned flags = Move(Vec3(0, 1.0f, 0)).flags;
    EXPECT_TRUE(flags & CollisionFlags::Above);
    EXPECT_FALSE(flags & CollisionFlags::Below);
    EXPECT_LE(centre.y + 1.0f, 2.7f + 1e-3f);
    EXPECT_GT(centre.y + 1.0f, 2.6f);
}

TEST_F(CapsuleMoverTest, JumpingForwardLandsOnALedgeTooHighToStepOnto) {
    AddBox("Ledge", {0, 0.4f, 3.5f}, {4, 0.8f, 4});  // front face at z = 1.5
    Walk(10);
    EXPECT_LT(centre.z, 1.1f);  // walking alone does not get up there
    float vy = 7.0f;  // the player's jump, under its gravity of 24
    unsigned flags = 0;
    for (int i = 0; i < 60; ++i) {
        vy -= 24.0f * 0.02f;
        flags = Move(Vec3(0, vy * 0.02f, 4.0f * 0.02f)).flags;
        if (flags & CollisionFlags::Below) vy = 0;
    }
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_NEAR(centre.y, 1.8f, 0.03f);
    EXPECT_GT(centre.z, 2.0f);
}

TEST_F(CapsuleMoverTest, CornerStopsADiagonalWalkWithoutPassingEitherWall) {
    AddBox("North", {0, 1.5f, 3}, {10, 3, 1});  // face at z = 2.5
    AddBox("East", {3, 1.5f, 0}, {1, 3, 10});   // face at x = 2.5
    for (int i = 0; i < 100; ++i) Move(Vec3(0.05f, -0.1f, 0.05f));
    EXPECT_LE(centre.x, 2.0f + 1e-3f);
    EXPECT_LE(centre.z, 2.0f + 1e-3f);
    EXPECT_GT(centre.x, 1.9f);
    EXPECT_GT(centre.z, 1.9f);
}

TEST_F(CapsuleMoverTest, WalksOverABumpyTriangleMeshStayingGrounded) {
    // A 20 x 20 m grid of 0.5 m cells with gentle bumps, just above the flat floor.
    ShapeSpec mesh;
    mesh.kind = ShapeKind::Mesh;
    const int n = 40;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float px = x * 0.5f - 10, pz = z * 0.5f - 10;
            mesh.vertices.emplace_back(px, 0.5f + 0.1f * std::sin(px) * std::cos(pz * 0.7f), pz);
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const uint32_t i = z * (n + 1) + x;
            mesh.indices.insert(mesh.indices.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    ASSERT_NE(scene.Create("Terrain", mesh, BodySpec{}, Vec3(0), Rotation::Identity(), nullptr, 0, false), nullptr);
    centre = Vec3(-8, 2.2f, -8);
    Move(Vec3(0, -1, 0));
    int airborne = 0;
    for (int i = 0; i < 300; ++i) {
        const unsigned flags = Move(Vec3(0.04f, -0.05f, 0.04f)).flags;
        if (!(flags & CollisionFlags::Below)) ++airborne;
        EXPECT_GT(centre.y, 1.3f) << "fell through at frame " << i;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_GT(centre.x, 2.0f);  // it got across, not snagged on triangle edges
}

TEST_F(CapsuleMoverTest, ContactsReportTheTouchedObjectAndDirection) {
    PhysObject* wall = AddBox("Wall", {0, 1.5f, 1.2f}, {4, 3, 0.4f});  // face at z = 1.0
    const CapsuleMoveResult r = Move(Vec3(0, 0, 1.0f));
    ASSERT_FALSE(r.contacts.empty());
    bool sawWall = false;
    for (const CapsuleContact& c : r.contacts)
        if (c.object == wall) {
            sawWall = true;
            EXPECT_NEAR(c.normal.z, -1.0f, 0.05f);
            EXPECT_NEAR(c.moveDirection.z, 1.0f, 1e-4f);
            EXPECT_NEAR(c.moveLength, 0.5f, 0.05f);
        }
    EXPECT_TRUE(sawWall);
    EXPECT_TRUE(r.flags & CollisionFlags::Sides);
}

TEST_F(CapsuleMoverTest, TriggersAndIgnoredPairsDoNotBlock) {
    ShapeSpec s;
    s.size = {4, 3, 0.4f};
    PhysObject* trigger = scene.Create("Zone", s, BodySpec{}, {0, 1.5f, 1.2f}, Rotation::Identity(), nullptr, 0, true);
    PhysObject* ghostWall = AddBox("Ghost", {0, 1.5f, 2.2f}, {4, 3, 0.4f});
    ASSERT_NE(trigger, nullptr);
    scene.IgnorePair(capsule, ghostWall, true);
    ShapeSpec s2;
    s2.size = {4, 3, 0.4f};
    ASSERT_NE(scene.Create("Debris", s2, BodySpec{}, {0, 1.5f, 1.6f}, Rotation::Identity(), nullptr, 9, false), nullptr);
    scene.IgnoreLayers(0, 9, true);  // the capsule is on layer 0
    Move(Vec3(0, 0, 3.0f));
    EXPECT_NEAR(centre.z, 3.0f, 1e-3f);
    scene.IgnoreLayers(0, 9, false);
    Move(Vec3(0, 0, -3.0f));
    EXPECT_NEAR(centre.z, 1.8f + 0.5f, 0.02f);  // stopped by the debris wall again
}

TEST_F(CapsuleMoverTest, StartingInsideAWallIsPushedOut) {
    AddBox("Wall", {0, 1.5f, 0.7f}, {4, 3, 0.4f});  // face at z = 0.5, capsule reaches 0.5... plus overlap
    centre.z = 0.1f;                                // overlaps the wall by 0.1
    Move(Vec3(0, -0.01f, 0));
    EXPECT_LE(centre.z, 0.0f + 1e-3f);
}

}  // namespace
}  // namespace eng::detail
