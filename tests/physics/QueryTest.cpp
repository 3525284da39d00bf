// Rays, line and sphere casts and overlaps with layer masks and triggers.
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

namespace eng::testing {
namespace {

// Fires rays, line casts, sphere casts and overlap tests at a fixed row of boxes and checks which
// ones are found. SetUp lines up a trigger, a wall on this layer and a wall on layer 0 along +Z,
// so the name of the first hit tells which filter was applied. The helpers register shapes
// straight away, so no test here steps the world.
constexpr int kInteract = 8;

class QueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // Along +Z from the origin: a trigger at 2, a wall on layer 8 at 4, a wall on layer 0 at 6.
        Box("Zone", {0, 0, 2}, {2, 2, 0.2f}, 0, true);
        Box("Door", {0, 0, 4}, {2, 2, 0.2f}, kInteract);
        Box("Wall", {0, 0, 6}, {2, 2, 0.2f}, 0);
    }
};

// One row of the filter table. The name goes into failure messages to show which row broke.
struct RayCase {
    const char* name;
    uint32_t mask;
    QueryTriggers triggers;
    const char* firstHit;  // nullptr: nothing
};

TEST_F(QueryTest, RaycastHonoursMaskAndTriggerOption) {
    const RayCase cases[] = {
        {"everything, triggers", Layers::All, QueryTriggers::Collide, "Zone"},
        {"everything, no triggers", Layers::All, QueryTriggers::Ignore, "Door"},
        {"global setting hits triggers", Layers::All, QueryTriggers::UseGlobal, "Zone"},
        {"interact only", 1u << kInteract, QueryTriggers::Collide, "Door"},
        {"default layer only, no triggers", 1u, QueryTriggers::Ignore, "Wall"},
        {"empty mask", 0u, QueryTriggers::Collide, nullptr},
    };
    for (const RayCase& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers);
        if (!c.firstHit) {
            EXPECT_FALSE(found) << c.name;
            // On a miss there is no hit to read, so the row ends here.
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(hit.gameObject()->name, c.firstHit) << c.name;
    }
}

TEST_F(QueryTest, RaycastReportsPointNormalDistanceAndRange) {
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come out in world units: the
    // door's near face is at 4 - 0.1 = 3.9.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, 1u << kInteract));
    EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 3.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider->object().layer, kInteract);
    // A range of 3.5 ends short of the face at 3.9, while the 4.0 used below just reaches it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.5f, 1u << kInteract));
    // Design-time masks pass as they are.
    const LayerMask interact(1u << kInteract);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, interact));
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // Starts at z = -1, outside all three boxes, and asks for triggers so that the zone is listed
    // too.
    const auto hits = Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, 100, Layers::All, QueryTriggers::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name, "Zone");
    EXPECT_EQ(hits[1].gameObject()->name, "Door");
    EXPECT_EQ(hits[2].gameObject()->name, "Wall");
}

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    // The line ends at 3.8, just short of the door's face at 3.9.
    EXPECT_FALSE(Physics::Linecast({0, 0, 3}, {0, 0, 3.8f}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 0, 3}, {0, 0, 8}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Door");
}

TEST_F(QueryTest, CollidersARayStartsInsideAreSkipped) {
    // This box reaches from -0.5 to 0.5 around the ray's origin. Triggers are ignored, so with the
    // box skipped the door is the first thing left.
    Box("Around", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Layers::All, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "Door");
}

TEST_F(QueryTest, IgnoreRaycastLayerIsOutOfTheDefaultMask) {
    Box("Hidden", {0, 0, 1}, {2, 2, 0.2f}, Layers::IgnoreRaycast);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The hidden box at z = 1 is nearer, so finding the zone shows that the default mask passed
    // over it.
    EXPECT_EQ(hit.gameObject()->name, "Zone");
}

TEST_F(QueryTest, OverlapAndCheckSphereFilterByMask) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->object().name);
        // Sorted so that the comparison does not depend on the order in which the overlap lists
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere covers z = 3.8 to 6.2, which reaches the door and the wall but not the zone,
    // whose far face is at 2.1.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 5}, 1.2f)), (std::vector<std::string>{"Door", "Wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 5}, 1.2f, 1u << kInteract)), (std::vector<std::string>{"Door"}));
    // This sphere covers z = 1.9 to 3.1, where it can touch only the zone, so the trigger option
    // alone decides the answer.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 2.5f}, 0.6f, Layers::All, QueryTriggers::Collide));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 2.5f}, 0.6f, Layers::All, QueryTriggers::Ignore));
    // From 4.5 to 5.5 the sphere fits in the gap between the door's back at 4.1 and the wall's
    // front at 5.9.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, 0.5f));
}

TEST_F(QueryTest, SphereCastFindsWhatARayWouldMiss) {
    // A ray beside the door passes it; a fat sphere along the same line touches it.
    EXPECT_FALSE(Physics::Raycast({1.3f, 0, 0}, {0, 0, 1}, 100, 1u << kInteract));
    RaycastHit hit;
    // The door ends at x = 1.0, so the line passes 0.3 beside it, within the sphere's radius of
    // 0.5.
    ASSERT_TRUE(Physics::SphereCast({1.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, 1u << kInteract));
    EXPECT_EQ(hit.gameObject()->name, "Door");
    // It meets the door's edge, so the normal leans out from the edge.
    EXPECT_NEAR(hit.point.x, 1.0f, 0.05f);
    // At the edge the normal points to the sphere's centre: x is 0.3 / 0.5 = 0.6 and z is about
    // -0.8, well inside both bounds.
    EXPECT_LT(hit.normal.z, -0.5f);
    EXPECT_GT(hit.normal.x, 0.2f);
}

TEST_F(QueryTest, BadQueriesFindNothing) {
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}));
    // A zero direction cannot be normalized, so it has to count as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    // The temporary hit lives until the end of the whole expression, so the reference stays valid
    // during the call.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, {0, 0, 1}, *std::make_unique<RaycastHit>()));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, nan).empty());
}

}  // namespace
}  // namespace eng::testing
