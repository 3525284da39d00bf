// The capsule's collide-and-slide against plain geometry.
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleHit.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

#include <cmath>
#include <ostream>

namespace eng::testing {
namespace {

// What one move touched.
class MoveContacts : public Component {
public:
    // Move() empties this before each move, so it holds the contacts of the latest one.
    std::vector<CapsuleHit> hits;
    void OnCapsuleHit(const CapsuleHit& h) override { hits.push_back(h); }
};

// Carries its own copy of the contacts, so a test can still read them after a later move has
// cleared the list.
struct MoveResult {
    unsigned flags = 0;
    std::vector<CapsuleHit> contacts;
};

class CapsuleMoverTest : public PhysicsFixture {
protected:
    CharacterCapsule* capsule = nullptr;  // height 2, radius 0.5, slope 45, step 0.3
    MoveContacts* contacts = nullptr;
    // The tests' own record of the position: Move() writes it to the transform first and reads it
    // back afterwards, so assigning it places the capsule anywhere. With a height of 2 the
    // capsule's bottom starts 0.01 above the floor.
    Vec3 centre{0, 1.01f, 0};  // standing on the floor at y = 0

    void SetUp() override {
        AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
        SceneObject* player = Object("Player", centre);
        capsule = player->AddComponent<CharacterCapsule>();
        contacts = player->AddComponent<MoveContacts>();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // capsule that isn't simulated.
        ASSERT_TRUE(capsule->InSimulation());
    }

    // The rotation is set after Box() has built the collider, so the shape is refreshed before the
    // first move can meet it.
    BoxCollider* AddBox(const std::string& name, const Vec3& pos, const Vec3& size,
                        const Quat& rot = Rotation::Identity(), int layer = 0, bool trigger = false) {
        BoxCollider* b = Box(name, pos, size, layer, trigger);
        b->transform().SetRotation(rot);
        RefreshShape(*b);
        return b;
    }

    // Makes one move from centre and returns its flags and contacts. Old hits are cleared before
    // the move, since the callback only appends, and centre takes the new position, so calls in a
    // row add up to a path.
    MoveResult Move(const Vec3& delta) {
        capsule->transform().SetPosition(centre);
        contacts->hits.clear();
        MoveResult r;
        r.flags = capsule->Move(delta);
        r.contacts = contacts->hits;
        centre = capsule->transform().position();
        return r;
    }

    // Walks forward (+Z) with gravity for a number of 0.02 s frames.
    unsigned Walk(int frames, float speed = 3.0f) {
        // Each frame asks for 3 * 0.02 = 0.06 forward, and 0.2 down to keep the capsule on the
        // ground. The flags returned are those of the last frame alone.
        unsigned flags = 0;
        for (int i = 0; i < frames; ++i) flags = Move(Vec3(0, -0.2f, speed * 0.02f)).flags;
        return flags;
    }
};

TEST_F(CapsuleMoverTest, FallingOntoTheFloorIsGroundedAndStaysAboveIt) {
    centre.y = 3;
    unsigned flags = 0;
    // At 0.2 a frame the 2 units down take about ten frames; the rest check that the capsule stays
    // at rest. The flags are overwritten each time, so they describe the final frame.
    for (int i = 0; i < 60; ++i) flags = Move(Vec3(0, -0.2f, 0)).flags;
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_FALSE(flags & CollisionFlags::Sides);
    EXPECT_NEAR(centre.y, 1.0f, 0.02f);
    EXPECT_GE(centre.y, 1.0f);
}

TEST_F(CapsuleMoverTest, InTheAirNothingIsTouched) {
    centre.y = 5;
    const MoveResult r = Move(Vec3(0.1f, -0.1f, 0));
    EXPECT_EQ(r.flags, CollisionFlags::None);
    EXPECT_TRUE(r.contacts.empty());
    EXPECT_NEAR(centre.x, 0.1f, 1e-4f);
    EXPECT_NEAR(centre.y, 4.9f, 1e-4f);
}

TEST_F(CapsuleMoverTest, WallStopsTheMoveAndSlidesAlongIt) {
    AddBox("Wall", {0, 1.5f, 3}, {10, 3, 1});  // face at z = 2.5
    unsigned flags = 0;
    // The flags are gathered over the run, since the wall is reached only part of the way through.
    // The moves ask for 6 along z but must stop at 2.5 - 0.5 = 2.0, while x should get most of its
    // 100 * 0.02 = 2.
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

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// output.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class CapsuleStepTest : public CapsuleMoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CapsuleStepTest, StepsUpToTheStepOffsetAreClimbed) {
    const StepCase c = GetParam();
    // Centred at half its height, the step stands on the floor with its top at stepHeight. It
    // reaches from z = 1.5 to 5.5, so the 80 * 0.06 = 4.8 of the walk ends on top of it and not
    // beyond.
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

// The heights lie on both sides of the 0.3 step offset, with 0.28 and 0.36 close to it. The name
// suffix is the height in whole centimetres, such as 28, and has to differ between cases.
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
    // Puts the ramp's top face at floor level where z = 2. From there the box centre lies half the
    // length up the slope and half the thickness down into it. At 20 degrees that gives y = 2.05 -
    // 0.47 = 1.58 and z = 2 + 5.64 + 0.17 = 7.81.
    const Vec3 mid(0, std::sin(a) * len * 0.5f - std::cos(a) * 0.5f, 2 + std::cos(a) * len * 0.5f + std::sin(a) * 0.5f);
    AddBox("Ramp", mid, {6, 1, len}, Rotation::Euler(-c.degrees, 0, 0));
    Walk(150);
    // A refused slope may still lift the capsule by its step height, so the limit is 1.0 + 0.3
    // plus a margin of 0.05.
    if (c.climbs) EXPECT_GT(centre.y, 2.0f) << c.degrees;
    else EXPECT_LT(centre.y, 1.0f + 0.3f + 0.05f) << c.degrees;
}

// Two angles lie below the 45 degree limit and two above it.
INSTANTIATE_TEST_SUITE_P(Angles, CapsuleSlopeTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{35, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}),
                         [](const auto& p) { return std::to_string(static_cast<int>(p.param.degrees)); });

TEST_F(CapsuleMoverTest, CeilingStopsAJumpAndReportsAbove) {
    AddBox("Ceiling", {0, 2.8f, 0}, {6, 0.2f, 6});  // underside at 2.7
    // The top starts at 1.01 + 1 = 2.01, so of the 1.0 asked for only about 0.69 fits under the
    // ceiling.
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
        // Gravity is taken off before the move. Each frame costs 0.48 of speed, so the rise lasts
        // 14 frames and comes to about 0.95, enough for the ledge at 0.8.
        vy -= 24.0f * 0.02f;
        flags = Move(Vec3(0, vy * 0.02f, 4.0f * 0.02f)).flags;
        // On the ground the fall speed starts again from zero; otherwise it would go on growing
        // while the capsule stands.
        if (flags & CollisionFlags::Below) vy = 0;
    }
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_NEAR(centre.y, 1.8f, 0.03f);
    EXPECT_GT(centre.z, 2.0f);
}

TEST_F(CapsuleMoverTest, CornerStopsADiagonalWalkWithoutPassingEitherWall) {
    AddBox("North", {0, 1.5f, 3}, {10, 3, 1});  // face at z = 2.5
    AddBox("East", {3, 1.5f, 0}, {1, 3, 10});   // face at x = 2.5
    // Each axis asks for 5 in total, so the capsule is pressed into the corner for many frames and
    // must hold at 2.5 - 0.5 = 2.0 on both.
    for (int i = 0; i < 100; ++i) Move(Vec3(0.05f, -0.1f, 0.05f));
    EXPECT_LE(centre.x, 2.0f + 1e-3f);
    EXPECT_LE(centre.z, 2.0f + 1e-3f);
    EXPECT_GT(centre.x, 1.9f);
    EXPECT_GT(centre.z, 1.9f);
}

TEST_F(CapsuleMoverTest, WalksOverABumpyTriangleMeshStayingGrounded) {
    // A 20 x 20 m grid of 0.5 m cells with gentle bumps, just above the flat floor.
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    const int n = 40;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float px = x * 0.5f - 10, pz = z * 0.5f - 10;
            // The bumps stay within 0.1 of 0.5, so the surface lies between 0.4 and 0.6.
            vertices.emplace_back(px, 0.5f + 0.1f * std::sin(px) * std::cos(pz * 0.7f), pz);
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Vertices are stored row by row, n + 1 to a row: cell x = 1, z = 2 starts at 2 * 41 +
            // 1 = 83 and gives the triangles 83, 124, 84 and 84, 124, 125. Both are wound so that
            // the cross product of their edges points up.
            const int i = z * (n + 1) + x;
            triangles.insert(triangles.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    auto* terrain = Object("Terrain", Vec3(0))->AddComponent<MeshCollider>();
    terrain->SetMesh(vertices, triangles);
    RefreshShape(*terrain);
    ASSERT_TRUE(terrain->InSimulation());
    centre = Vec3(-8, 2.2f, -8);
    // Sets the capsule down first, so that the count of airborne frames doesn't include the
    // initial drop.
    Move(Vec3(0, -1, 0));
    int airborne = 0;
    for (int i = 0; i < 300; ++i) {
        const unsigned flags = Move(Vec3(0.04f, -0.05f, 0.04f)).flags;
        if (!(flags & CollisionFlags::Below)) ++airborne;
        // The lowest bump is at 0.4, which puts a standing centre at 1.4 or higher; 1.3 leaves a
        // margin before it counts as sinking in.
        EXPECT_GT(centre.y, 1.3f) << "fell through at frame " << i;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_GT(centre.x, 2.0f);  // it got across, not snagged on triangle edges
}

TEST_F(CapsuleMoverTest, ContactsReportTheTouchedObjectAndDirection) {
    BoxCollider* wall = AddBox("Wall", {0, 1.5f, 1.2f}, {4, 3, 0.4f});  // face at z = 1.0
    // The capsule's front starts at 0.5 and the wall's face is at 1.0, so half of the move is
    // blocked. moveLength is expected to be the 0.5 travelled, not the 1.0 asked for, and the
    // normal points back at the capsule.
    const MoveResult r = Move(Vec3(0, 0, 1.0f));
    ASSERT_FALSE(r.contacts.empty());
    bool sawWall = false;
    for (const CapsuleHit& c : r.contacts)
        if (c.collider == wall) {
            sawWall = true;
            EXPECT_NEAR(c.normal.z, -1.0f, 0.05f);
            EXPECT_NEAR(c.moveDirection.z, 1.0f, 1e-4f);
            EXPECT_NEAR(c.moveLength, 0.5f, 0.05f);
        }
    EXPECT_TRUE(sawWall);
    EXPECT_TRUE(r.flags & CollisionFlags::Sides);
}

TEST_F(CapsuleMoverTest, TriggersAndIgnoredPairsDoNotBlock) {
    AddBox("Zone", {0, 1.5f, 1.2f}, {4, 3, 0.4f}, Rotation::Identity(), 0, true);
    BoxCollider* ghostWall = AddBox("Ghost", {0, 1.5f, 2.2f}, {4, 3, 0.4f});
    // This pair stays ignored for the rest of the test, so the way back passes through the ghost
    // wall as well.
    Physics::IgnoreCollision(*capsule, *ghostWall);
    AddBox("Debris", {0, 1.5f, 1.6f}, {4, 3, 0.4f}, Rotation::Identity(), 9);
    Physics::IgnoreLayerCollision(0, 9);  // the capsule is on layer 0
    Move(Vec3(0, 0, 3.0f));
    EXPECT_NEAR(centre.z, 3.0f, 1e-3f);
    Physics::IgnoreLayerCollision(0, 9, false);
    Move(Vec3(0, 0, -3.0f));
    // Coming back from z = 3, the capsule meets the far face of the debris, at 1.6 + 0.2 = 1.8,
    // and stops one radius short of it.
    EXPECT_NEAR(centre.z, 1.8f + 0.5f, 0.02f);  // stopped by the debris wall again
}

TEST_F(CapsuleMoverTest, WalkOnLevelGroundNamesTheTileUnderfootEveryFrame) {
    // Two tiles of one room, their tops at 0.2, meeting at z = 0.
    SceneObject* room = Object("Room", {0, 0, 0});
    for (const auto& [name, z] : {std::pair{"South", -2.5f}, std::pair{"North", 2.5f}}) {
        SceneObject* tile = world.CreateObject(name, &room->transform());
        tile->transform().SetPosition({0, 0.1f, z});
        auto* b = tile->AddComponent<BoxCollider>();
        b->size = {5, 0.2f, 5};
        RefreshShape(*b);
    }
    // The tops are at 0.2, so 1.21 is standing height with the same 0.01 gap as in the fixture.
    centre = {0, 1.21f, -4};
    for (int i = 0; i < 130; ++i) {
        const MoveResult r = Move(Vec3(0, -0.2f, 0.06f));
        // Compares the whole value, not one bit, so a sideways hit at the seam between the tiles
        // fails too.
        ASSERT_EQ(r.flags, CollisionFlags::Below) << "frame " << i;
        EXPECT_NEAR(centre.y, 1.21f, 0.005f) << "frame " << i;
        // Within 0.3 of the seam either tile may be the one reported, so no name is asked for
        // there.
        const char* under = centre.z < -0.3f ? "South" : (centre.z > 0.3f ? "North" : nullptr);
        if (!under) continue;
        bool named = false;
        // The right name is not enough: the normal has to point almost straight up, so the contact
        // is with the tile's top and not its edge.
        for (const CapsuleHit& h : r.contacts) named |= h.gameObject()->name == under && h.normal.y > 0.99f;
        EXPECT_TRUE(named) << "frame " << i << " over " << under;
    }
    EXPECT_NEAR(centre.z, -4 + 130 * 0.06f, 1e-3f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
}

TEST_F(CapsuleMoverTest, WalkOnLevelGroundStillMeetsWhatComesNear) {
    struct Case {
        const char* name;
        bool crate;  // a loose crate ahead on the tile; otherwise the tile ends ahead
    } const cases[] = {{"off the end of a raised tile", false}, {"into a loose crate", true}};
    for (const Case& c : cases) {
        SceneObject* stage = Object(c.name, {0, 0, 0});
        SceneObject* tile = world.CreateObject("Tile", &stage->transform());
        // With a crate the tile runs from z = -2.5 to 2.5, under the whole walk. Without one it
        // ends at z = 0, and the 60 * 0.06 = 3.6 from z = -2 leads off it.
        tile->transform().SetPosition({0, 0.1f, c.crate ? 0.0f : -2.5f});
        auto* b = tile->AddComponent<BoxCollider>();
        b->size = {5, 0.2f, 5};
        RefreshShape(*b);
        Collider* crate = nullptr;
        if (c.crate) {
            // A unit cube centred at 0.7 rests on the tile's top at 0.2.
            crate = Box("Crate", {0, 0.7f, 1.5f}, {1, 1, 1});
            crate->object().AddComponent<RigidBody>();
        }
        centre = {0, 1.21f, -2};
        unsigned flags = 0;
        bool touchedCrate = false;
        for (int i = 0; i < 60; ++i) {
            const MoveResult r = Move(Vec3(0, -0.2f, 0.06f));
            flags |= r.flags;
            // In the case without a crate the pointer is null, and the check in front keeps a hit
            // from matching it.
            for (const CapsuleHit& h : r.contacts) touchedCrate |= crate && h.collider == crate;
        }
        if (c.crate) {
            EXPECT_TRUE(flags & CollisionFlags::Sides) << c.name;
            EXPECT_TRUE(touchedCrate) << c.name;
            EXPECT_LT(centre.z, 0.51f) << c.name;  // the crate's face is at 1.0, the capsule's radius 0.5
            world.DestroyImmediate(&crate->object());
        } else {
            EXPECT_GT(centre.z, 1.0f) << c.name;
            EXPECT_NEAR(centre.y, 1.01f, 0.02f) << c.name;  // down on the floor below
        }
        // Clears the stage before the next case builds its own tile in an overlapping place.
        world.DestroyImmediate(stage);
    }
}

TEST_F(CapsuleMoverTest, StartingInsideAWallIsPushedOut) {
    AddBox("Wall", {0, 1.5f, 0.7f}, {4, 3, 0.4f});  // face at z = 0.5, capsule reaches 0.5... plus overlap
    centre.z = 0.1f;                                // overlaps the wall by 0.1
    // The move has no sideways part, so any change in z comes from being pushed out of the wall.
    Move(Vec3(0, -0.01f, 0));
    EXPECT_LE(centre.z, 0.0f + 1e-3f);
}

}  // namespace
}  // namespace eng::testing
