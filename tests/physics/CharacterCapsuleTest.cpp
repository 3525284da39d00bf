// The character capsule as the player controller uses it: grounded state,
// contact hooks, crouching under a ceiling, the head-room probe, triggers.
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleHit.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Physics.h"

namespace eng::testing {
namespace {

// Drives a character capsule through a small scene the way a player controller would and checks
// what it reports back. SetUp stands a capsule and a hook collector on one object just above the
// floor, and Frame advances the world one fixed step before moving the capsule. Move returns
// contact flags, while the contacts themselves arrive through OnCapsuleHit and pile up in a list
// that a test clears when it needs a fresh start. Many tests run one idle Frame first, because the
// capsule is not grounded until a move has pressed it down.
class CapsuleHits : public Component {
public:
    std::vector<CapsuleHit> hits;
    void OnCapsuleHit(const CapsuleHit& h) override { hits.push_back(h); }
};

class CharacterCapsuleTest : public PhysicsFixture {
protected:
    CharacterCapsule* capsule = nullptr;
    CapsuleHits* hits = nullptr;

    void SetUp() override {
        Floor();
        // The capsule is 2 high and the floor's top is at y = 0, so a centre at 1.02 leaves a gap
        // of 0.02. One Frame moves down 2 * 0.02 = 0.04, which is enough to land.
        SceneObject* player = Object("Player", {0, 1.02f, 0});
        player->tag = "Player";
        capsule = player->AddComponent<CharacterCapsule>();
        hits = player->AddComponent<CapsuleHits>();
    }

    // One frame of the player controller: move with gravity.
    unsigned Frame(const Vec3& walk) {
        world.Step(0.02f);
        // The downward speed is constant, not accumulated, so every frame presses the capsule onto
        // the floor again and keeps the grounded state current.
        return capsule->Move((walk + Vec3(0, -2.0f, 0)) * 0.02f);
    }
};

TEST_F(CharacterCapsuleTest, GroundedAfterLandingAndAirborneOffALedge) {
    EXPECT_FALSE(capsule->isGrounded());
    Frame({0, 0, 0});
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_EQ(capsule->collisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(capsule->transform().position().y, 1.0f, 0.02f);

    capsule->transform().SetPosition({0, 8, 0});
    // From y = 8 the frame's 0.04 drop meets nothing, so the earlier grounded state must not
    // survive the move.
    EXPECT_EQ(Frame({0, 0, 0}), CollisionFlags::None);
    EXPECT_FALSE(capsule->isGrounded());
}

TEST_F(CharacterCapsuleTest, VelocityIsTheLastMoveOverTheFrameTime) {
    // Land first, so that the second frame measures walking alone. Its downward part is still
    // requested but the floor blocks it, hence a y velocity near 0 instead of -2.
    Frame({0, 0, 0});
    Frame({3, 0, 0});
    EXPECT_NEAR(capsule->velocity().x, 3.0f, 0.05f);
    EXPECT_NEAR(capsule->velocity().y, 0.0f, 0.05f);
}

TEST_F(CharacterCapsuleTest, WallContactReachesTheObjectsComponentsWithTheBody) {
    BoxCollider* crate = Box("Crate", {0, 0.5f, 1.2f}, {1, 1, 0.4f});
    RigidBody* body = crate->object().AddComponent<RigidBody>();
    Steps(1);
    Frame({0, 0, 0});
    // Drops the contacts of the landing frame. Walking still touches the floor, so the loop below
    // has to skip hits on other colliders.
    hits->hits.clear();
    const Vec3 crateStart = crate->transform().position();
    unsigned flags = 0;
    // The flags describe one move, so they are gathered over all 20. The walk asks for 20 * 0.06 =
    // 1.2 along z, past the crate's near face at 1.0.
    for (int i = 0; i < 20; ++i) flags |= Frame({0, 0, 3});
    EXPECT_TRUE(flags & CollisionFlags::Sides);
    bool sawCrate = false;
    for (const CapsuleHit& h : hits->hits) {
        EXPECT_EQ(h.capsule, capsule);
        if (h.collider != crate) continue;
        sawCrate = true;
        EXPECT_EQ(h.rigidbody, body);
        EXPECT_EQ(h.gameObject()->name, "Crate");
        // The normal points from the crate back at the capsule, against the direction of the walk.
        EXPECT_NEAR(h.normal.z, -1.0f, 0.1f);
        EXPECT_GT(h.moveDirection.z, 0.5f);
    }
    EXPECT_TRUE(sawCrate);
    // The capsule itself pushes nothing.
    EXPECT_NEAR(glm::length(crate->transform().position() - crateStart), 0.0f, 0.01f);
}

TEST_F(CharacterCapsuleTest, CrouchingChangesTheShapeAtOnce) {
    Frame({0, 0, 0});
    Box("Ceiling", {0, 1.8f, 3}, {4, 0.2f, 2});  // underside at 1.7: too low to stand
    capsule->SetHeight(1.4f);
    // Lowering the centre by half the lost height keeps the feet in place: -0.3 - 0.7 = -1.0, as
    // when standing. The top comes down to 1.4, below the ceiling.
    capsule->SetCenter({0, -0.3f, 0});
    // 60 frames of 0.06 ask for 3.6, which ends under the ceiling that spans z = 2 to 4.
    for (int i = 0; i < 60; ++i) Frame({0, 0, 3});
    EXPECT_GT(capsule->transform().position().z, 3.0f);  // crouched under it
    EXPECT_TRUE(capsule->isGrounded());

    // Standing up there leaves the top inside the ceiling: the game checks head room first.
    RaycastHit above;
    const Vec3 bottom = capsule->worldCenter() - Vec3(0, capsule->height * 0.5f, 0);
    ASSERT_TRUE(Physics::SphereCast(bottom, capsule->radius, {0, 1, 0}, above, 10));
    EXPECT_EQ(above.gameObject()->name, "Ceiling");
    // The feet are at about 0, so the distance travelled plus the radius is the height of the
    // sphere's top when it touches the underside.
    EXPECT_NEAR(above.distance + capsule->radius, 1.7f, 0.05f);
}

TEST_F(CharacterCapsuleTest, HeadRoomProbeIgnoresTheFloorAndTheCapsuleItself) {
    Frame({0, 0, 0});
    const Vec3 bottom = capsule->worldCenter() - Vec3(0, capsule->height * 0.5f, 0);
    RaycastHit hit;
    // The sphere is centred on the feet, so it starts out overlapping both the floor and the
    // capsule. Neither may count as a hit, or the probe would never find free room.
    EXPECT_FALSE(Physics::SphereCast(bottom, capsule->radius, {0, 1, 0}, hit, 10));
    Box("LowCeiling", {0, 2.5f, 0}, {4, 0.2f, 4});  // underside at 2.4
    ASSERT_TRUE(Physics::SphereCast(bottom, capsule->radius, {0, 1, 0}, hit, 10));
    EXPECT_EQ(hit.gameObject()->name, "LowCeiling");
    EXPECT_NEAR(hit.distance, 2.4f - bottom.y - capsule->radius, 0.05f);
}

TEST_F(CharacterCapsuleTest, JumpIntoACeilingReportsAbove) {
    Box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});  // underside at 2.5
    Frame({0, 0, 0});
    // Calls Move directly to leave out Frame's downward pull. The top starts at about 2.0, so only
    // 0.5 of the requested 1 is free.
    const unsigned flags = capsule->Move({0, 1, 0});
    EXPECT_TRUE(flags & CollisionFlags::Above);
    EXPECT_LT(capsule->transform().position().y + 1.0f, 2.5f + 1e-3f);
}

TEST_F(CharacterCapsuleTest, TriggersSeeTheCapsuleWithItsTag) {
    auto* zoneHooks = Box("Exit", {0, 1, 4}, {2, 2, 2}, 0, true)->object().AddComponent<HookRecorder>();
    // The walk asks for 100 * 0.06 = 6, through the zone at z = 3 to 5 and out the far side, which
    // is why one exit is expected.
    for (int i = 0; i < 100; ++i) Frame({0, 0, 3});
    ASSERT_GE(zoneHooks->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneHooks->events.front().other, "Player");
    EXPECT_EQ(zoneHooks->Count("TriggerExit"), 1);
}

TEST_F(CharacterCapsuleTest, RaysFromOutsideHitTheCapsule) {
    Frame({0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 1, 5}, {0, 1, -5}, hit));
    EXPECT_EQ(hit.collider, capsule);
    // ...but a ray from inside it (the camera) does not see it.
    ASSERT_FALSE(Physics::Raycast({0, 1.6f, 0}, {0, 0, 1}, hit, 3));
}

TEST_F(CharacterCapsuleTest, BadMovesAndSizesAreRefused) {
    Frame({0, 0, 0});
    LogCapture log;
    const Vec3 before = capsule->transform().position();
    capsule->Move({std::nanf(""), 0, 0});
    capsule->Move({std::nanf(""), 0, 0});  // a broken caller repeats itself
    capsule->SetHeight(-1);
    // Three refused calls leave two errors, so a repeated bad call does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(capsule->transform().position(), before);
    EXPECT_EQ(capsule->height, 2.0f);
}

TEST_F(CharacterCapsuleTest, DebugViewListsColliderWireframes) {
    std::vector<Vec3> lines;
    physics().AppendDebugLines(lines);
    // A box has 12 edges, or 24 end points, so more than 24 means the capsule added lines too.
    // Points come in pairs, hence the even count.
    EXPECT_GT(lines.size(), 24u);  // the floor box and the capsule
    EXPECT_EQ(lines.size() % 2, 0u);
}

}  // namespace
}  // namespace eng::testing
