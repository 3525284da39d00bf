// Still boxes under one root share one simulated body; each keeps its own
// identity in queries, hooks, ignored pairs and layers, and one that moves
// or goes leaves the others as they were.
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

#include <algorithm>

namespace eng::testing {
namespace {

class StaticGroupTest : public PhysicsFixture {
protected:
    // All parts are made as children of this one root, which is what lets the still boxes among
    // them be grouped.
    SceneObject* room = nullptr;

    void SetUp() override { room = Object("Room", {0, 0, 0}); }

    // The position is given in world space. Size and trigger flag are set after the collider has
    // been added, so RefreshShape has to run last to bring the simulated shape up to date.
    BoxCollider* Part(const std::string& name, const Vec3& pos, const Vec3& size, int layer = 0, bool trigger = false) {
        SceneObject* o = world.CreateObject(name, &room->transform());
        o->layer = layer;
        o->transform().SetPosition(pos);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        RefreshShape(*b);
        return b;
    }

    // Triggers are skipped and a miss gives a plain word, so hits and misses can both be compared
    // as names. The ray reaches 100 units.
    static std::string HitName(const Vec3& from, const Vec3& dir, uint32_t mask = Layers::All) {
        RaycastHit hit;
        if (!Physics::Raycast(from, dir, hit, 100, mask, QueryTriggers::Ignore)) return "nothing";
        return hit.gameObject()->name;
    }
};

TEST_F(StaticGroupTest, BoxesOfARoomShareABodyAndQueriesNameEachBox) {
    // The count is taken before any part is made, so only the bodies added by this test are
    // compared.
    const int before = physics().SimulatedBodyCount();
    Part("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Part("North", {0, 1.5f, 5}, {10, 3, 0.2f});
    BoxCollider* east = Part("East", {5, 1.5f, 0}, {0.2f, 3, 10});
    Part("Switch", {-3, 1, 4.8f}, {0.3f, 0.3f, 0.2f}, 8);
    Part("Zone", {0, 1, 0}, {2, 2, 2}, 0, true);
    // The floor and walls share one body, the box on layer 8 has its group's, the trigger its own.
    EXPECT_EQ(physics().SimulatedBodyCount() - before, 3);

    // The last three rays follow one line. The switch's face at z = 4.7 lies before the wall's at
    // 4.9, so it is hit first, unless the mask leaves only layer 0 and the ray goes on to the
    // wall.
    struct RayCase {
        Vec3 from, dir;
        uint32_t mask;
        const char* expected;
    } const rays[] = {
        {{1, 2, 1}, {0, -1, 0}, Layers::All, "Floor"},
        {{1, 1, 1}, {0, 0, 1}, Layers::All, "North"},
        {{1, 1, 1}, {1, 0, 0}, Layers::All, "East"},
        {{-3, 1, 0}, {0, 0, 1}, Layers::All, "Switch"},
        {{-3, 1, 0}, {0, 0, 1}, 1u, "North"},
        {{-3, 1, 0}, {0, 0, 1}, 1u << 8, "Switch"},
    };
    for (const RayCase& r : rays) EXPECT_EQ(HitName(r.from, r.dir, r.mask), r.expected) << r.expected;

    // Coming from x = 6 the ray meets the wall at 5.1 and the trigger at 1, so the nearer hit must
    // come first. At height 1 it passes above the floor.
    const auto all = Physics::RaycastAll({6, 1, 0.5f}, {-1, 0, 0}, 100, Layers::All, QueryTriggers::Collide);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name, "East");
    EXPECT_EQ(all[1].gameObject()->name, "Zone");

    std::vector<std::string> near;
    for (Collider* c : Physics::OverlapSphere({4.9f, 1.5f, 4.9f}, 0.5f)) near.push_back(c->object().name);
    // The names are sorted because the order in which an overlap lists its colliders is not part
    // of what is tested.
    std::sort(near.begin(), near.end());
    EXPECT_EQ(near, (std::vector<std::string>{"East", "North"}));

    // The bounds must be those of the one wall, although it shares its body with the floor and the
    // other wall.
    const Bounds b = east->bounds();
    EXPECT_NEAR(b.center().x, 5.0f, 1e-3f);
    EXPECT_NEAR(b.size().z, 10.0f, 0.1f);
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    physics().AppendStaticTriangles(vertices, indices);
    EXPECT_EQ(indices.size(), 4u * 12 * 3);  // four solid boxes, twelve triangles each
}

TEST_F(StaticGroupTest, CollisionsNameTheBoxTouchedAndABoxThatGoesLeavesNoGhost) {
    auto* west = Part("West tile", {-2.5f, -0.5f, 0}, {5, 1, 5});
    // The two tiles meet at x = 0 and each ball falls well inside its own tile, so each contact
    // has just one right name.
    auto* eastHooks = Part("East tile", {2.5f, -0.5f, 0}, {5, 1, 5})->object().AddComponent<HookRecorder>();
    auto* westHooks = west->object().AddComponent<HookRecorder>();
    RigidBody* left = Ball("Left", {-2, 2, 0});
    RigidBody* right = Ball("Right", {2, 2, 0});
    auto* leftHooks = left->object().AddComponent<HookRecorder>();
    Steps(60);  // landed, not yet asleep
    // The count is a fatal check because front() on an empty list would be undefined.
    ASSERT_EQ(westHooks->Count("CollisionEnter"), 1);
    EXPECT_EQ(westHooks->events.front().other, "Left");
    ASSERT_EQ(eastHooks->Count("CollisionEnter"), 1);
    EXPECT_EQ(eastHooks->events.front().other, "Right");
    EXPECT_EQ(leftHooks->events.front().other, "West tile");
    EXPECT_NEAR(leftHooks->events.front().normal.y, 1.0f, 1e-3f);

    west->SetEnabled(false);
    // The exit is expected before another step runs: disabling the box has to report it directly.
    EXPECT_EQ(leftHooks->Count("CollisionExit"), 1);
    // In 0.6 s the ball falls about 1.8 from its resting height of 0.5, which takes it below -1.
    Steps(30);
    EXPECT_LT(left->transform().position().y, -1.0f);  // nothing left to stand on
    EXPECT_NEAR(right->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(eastHooks->Count("CollisionExit"), 0);
}

TEST_F(StaticGroupTest, IgnoredPairsAndLayersApplyToOneBoxOfAGroup) {
    // Two floors of two tiles each; a ball drops onto every tile. On the first
    // floor one ball and its tile ignore each other, on the second one tile
    // is on a layer that ignores the balls'.
    struct Case {
        const char* name;
        float z;
        bool byLayer;
    } const cases[] = {{"ignored pair", 0, false}, {"ignored layer", 10, true}};
    std::vector<std::pair<RigidBody*, RigidBody*>> balls;  // over the ignoring tile, over the other
    for (const Case& c : cases) {
        // The floors are ten units apart and five deep, so the two cases share the room without
        // touching. Only the west tile of the second one goes on layer 9.
        BoxCollider* west = Part(std::string(c.name) + " west", {-2.5f, -0.5f, c.z}, {5, 1, 5}, c.byLayer ? 9 : 0);
        Part(std::string(c.name) + " east", {2.5f, -0.5f, c.z}, {5, 1, 5});
        balls.emplace_back(Ball("Left", {-2, 1, c.z}), Ball("Right", {2, 1, c.z}));
        // The ignored pair needs both colliders, so it is set once the ball has been made and
        // before the first step could let them touch.
        if (!c.byLayer) Physics::IgnoreCollision(*west, *balls.back().first->mainCollider());
    }
    Physics::IgnoreLayerCollision(0, 9);
    Steps(60);
    for (size_t i = 0; i < balls.size(); ++i) {
        // A ball that its tile ignores falls through, while its neighbour rests at its radius of
        // 0.5. A rule applied to the whole shared body would drop both.
        EXPECT_LT(balls[i].first->transform().position().y, -1.0f) << cases[i].name;
        EXPECT_NEAR(balls[i].second->transform().position().y, 0.5f, 0.05f) << cases[i].name;
    }
}

TEST_F(StaticGroupTest, ABoxThatMovesIsFoundWhereItWentAndTheRestStayAsTheyWere) {
    BoxCollider* floor = Part("Floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider* door = Part("Door", {0, 1, 3}, {1, 2, 0.1f});
    RigidBody* ball = Ball("Ball", {-3, 1, 0});
    auto* ballHooks = ball->object().AddComponent<HookRecorder>();
    // Six seconds let the ball land and fall asleep, which matters because a sleeping body could
    // miss a change in the floor beneath it.
    Steps(300);
    ASSERT_TRUE(ball->IsSleeping());
    EXPECT_EQ(HitName({0, 1, 0}, {0, 0, 1}), "Door");

    door->transform().SetPosition({6, 1, 3});  // slid aside
    Steps(1);
    // The door was the only box in this direction, so any hit here would come from a copy left at
    // the old place.
    EXPECT_EQ(HitName({0, 1, 0}, {0, 0, 1}), "nothing");
    EXPECT_EQ(HitName({6, 1, 0}, {0, 0, 1}), "Door");
    // The floor under the sleeping ball moves too: the ball stays on it, touching it all along.
    floor->transform().SetPosition({0.5f, -0.5f, 0});
    Steps(20);
    EXPECT_EQ(ballHooks->Count("CollisionExit"), 0);
    // The single enter is the first landing. Taking the floor out and putting it back would show
    // up as an exit and a second enter.
    EXPECT_EQ(ballHooks->Count("CollisionEnter"), 1);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(HitName({-8, 2, 0}, {0, -1, 0}), "Floor");
}

TEST_F(StaticGroupTest, ABoxSwitchedOffAndOnOverAndOverLeavesTheOthersUndisturbed) {
    Part("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Part("Wall", {0, 1.5f, 5}, {20, 3, 0.2f});
    // The hatch's near face is at z = -3.5 and the wall stands behind it on the same line, so the
    // ray shows at once whether the hatch is there.
    BoxCollider* hatch = Part("Hatch", {5, 1.5f, -3}, {1, 3, 1});
    RigidBody* ball = Ball("Ball", {-3, 1, 0});
    auto* ballHooks = ball->object().AddComponent<HookRecorder>();
    Steps(100);
    ASSERT_TRUE(ball->IsSleeping());
    for (int i = 0; i < 40; ++i) {
        hatch->SetEnabled(false);
        // No step runs between the switch and the ray, so queries have to see each change
        // immediately.
        EXPECT_EQ(HitName({5, 1, -6}, {0, 0, 1}), "Wall");
        hatch->SetEnabled(true);
        EXPECT_EQ(HitName({5, 1, -6}, {0, 0, 1}), "Hatch");
        Steps(1);
    }
    Steps(20);
    // After forty rounds the ball, the floor and the wall must each still be found under their own
    // name.
    EXPECT_EQ(HitName({-3, 5, 0}, {0, -1, 0}), "Ball");
    EXPECT_EQ(HitName({8, 5, 0}, {0, -1, 0}), "Floor");
    EXPECT_EQ(HitName({0, 1, 0}, {0, 0, 1}), "Wall");
    EXPECT_EQ(ballHooks->Count("CollisionExit"), 0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace eng::testing
