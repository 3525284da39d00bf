// Whether a monster notices the player: its line of sight, its field of
// view, closeness, a crouching player, a wall, and being attracted.
#include <cmath>
#include <limits>
#include <ostream>

#include "tests/enemies/EnemyFixture.h"

namespace enemies_test {
namespace {

constexpr float kNoWall = std::numeric_limits<float>::quiet_NaN();

struct DetectionCase {
    const char* name;
    Vec3 feet;          // the player's feet; the monster stands at the origin facing +Z
    bool crouched;
    bool attracted;
    float wallZ;        // a wall across the way at this z, or none
    bool noticed;
};
void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }

// Field of view 110 (the formula lets through up to about 67 degrees off
// the facing), close radius 2.5, sight 15.
const DetectionCase kCases[] = {
    {"AheadInSight", {0, 0, 8}, false, false, kNoWall, true},
    {"AheadCrouchingIsStillSeen", {0, 0, 8}, true, false, kNoWall, true},
    {"AheadBeyondSight", {0, 0, 17}, false, false, kNoWall, false},
    {"SixtyDegreesOff", {6.93f, 0, 4}, false, false, kNoWall, true},
    {"SeventyFiveDegreesOff", {7.73f, 0, 2.07f}, false, false, kNoWall, false},
    {"BehindFar", {0, 0, -6}, false, false, kNoWall, false},
    {"BehindCloseStanding", {0, 0, -1.8f}, false, false, kNoWall, true},
    {"BehindCloseCrouching", {0, 0, -1.8f}, true, false, kNoWall, false},
    {"AheadBehindAWall", {0, 0, 8}, false, false, 4, false},
    {"CloseBehindAWall", {0, 0, -1.8f}, false, false, -1, false},
    {"AttractedBehindAWall", {0, 0, 8}, false, true, 4, false},
    {"AttractedBehindFar", {0, 0, -6}, false, true, kNoWall, true},
    {"AttractedBeyondSight", {0, 0, -17}, false, true, kNoWall, false},
};

class DetectionTest : public EnemyFixture, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectionTest, NoticesThePlayerOnlyWhenItShould) {
    const DetectionCase& c = GetParam();
    Floor();
    if (!std::isnan(c.wallZ)) Box("Wall", {0, 1.5f, c.wallZ}, {8, 3, 0.3f});
    BuildNavMesh();
    BuildPlayer(c.feet);
    Crouch(c.crouched);
    Monster m = AddMonster();
    m.ai->Waypoints = Route("Post", {{0, 0, 0}});
    m.ai->isAttracted = c.attracted;

    LogCapture log;
    Frames(1);
    EXPECT_EQ(m.ai->playerChased, c.noticed);
    EXPECT_EQ(m.Parameter(), c.noticed ? "isRunning" : "isWalking");
    if (c.noticed) {
        EXPECT_EQ(m.ai->lasSeenPos, player->transform().position());
        EXPECT_FLOAT_EQ(m.agent->speed, m.ai->runSpeed);
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DetectionCase>& p) { return std::string(p.param.name); });

// The player walks round behind a monster that faces away: crouched he goes
// unnoticed right at its back; standing up there gets him noticed.
TEST_F(EnemyFixture, ACrouchingPlayerSneaksBehindAMonsterUntilHeStandsUp) {
    Floor();
    BuildNavMesh();
    BuildPlayer({-4, 0, -4});
    Crouch(true);
    Monster m = AddMonster();
    m.ai->Waypoints = Route("Post", {{0, 0, 0}});
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;  // from behind-left to behind-right, 1.5 units back
        MovePlayer({-4 + 8 * t, 0, -1.5f - 2.5f * std::abs(1 - 2 * t)});
        Frames(1);
        ASSERT_FALSE(m.ai->playerChased) << "noticed at step " << i;
    }
    MovePlayer({0, 0, -1.5f});
    Crouch(false);
    Frames(1);
    EXPECT_TRUE(m.ai->playerChased);
}

}  // namespace
}  // namespace enemies_test
