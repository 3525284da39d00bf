/*
 * Checks which footstep clips the player makes, how loud and how often, by reading them back from
 * the audio log. A test lays down tagged ground, builds the player, fills the surface table and
 * then steps the world under simulated input. BuildPlayer has to come before Surfaces, because it
 * creates the component that holds the table. The log is shared static state, so a test clears it
 * when earlier sounds would spoil a count.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioLog.h"
#include "tests/player/PlayerFixture.h"

namespace player_testing {
namespace {

// The samples are all zero: the checks read logged names and volumes, not the sound itself.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::FromSamples(name, 8000, 1, std::vector<float>(400, 0.0f));
}

class FootstepsTest : public PlayerFixture {
protected:
    // Order matters here: PlayLadderSound takes the second entry, and its test expects that to be
    // Wood.
    void Surfaces() {
        steps->m_Footsteps = {{"Concrete", {Clip("concrete_a")}},
                              {"Wood", {Clip("wood_a"), Clip("wood_b")}},
                              {"Grass", {Clip("grass_a")}}};
    }
    // Every step heard, oldest first.
    std::vector<AudioLogEntry> Heard(std::string_view surface) { return AudioLog::Matching(surface); }
};

struct StepCase {
    const char* name;
    const char* floorTag;
    Vec2 stick;
    bool crouch;
    bool runKeys;
    const char* heard;  // nullptr: silence
    float volume;
    float spacing;  // seconds between steps
};
// Names the case in test listings (the default prints raw bytes, which change every run).
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class FootstepSurfaceTest : public FootstepsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FootstepSurfaceTest, StepsFollowSurfacePostureAndSpeed) {
    const StepCase& c = GetParam();
    Floor(c.floorTag);
    BuildPlayer();
    Surfaces();
    Bind({{"Forward", "W"}, {"Run", "LeftShift"}});
    StepsUntilGrounded();
    if (c.crouch) {
        Input::PressKey(KeyCode::LeftControl);
        Steps(1);
        Input::ReleaseKey(KeyCode::LeftControl);
    }
    if (c.runKeys) {
        Input::PressKey(KeyCode::W);
        Input::PressKey(KeyCode::LeftShift);
    }
    Input::SetStick(c.stick);
    Steps(20);
    // The first 20 frames hold the start of the walk and perhaps a landing sound; clearing the log
    // leaves only the steady stretch to count.
    AudioLog::Clear();
    Steps(100);  // two seconds

    std::vector<AudioLogEntry> heard;
    for (const AudioLogEntry& e : AudioLog::Entries())
        if (e.source == "Player") heard.push_back(e);
    // Silent cases carry a spacing of 0, so they must return before the division below.
    if (!c.heard) {
        EXPECT_TRUE(heard.empty()) << c.name << ": " << (heard.empty() ? "" : heard[0].clip);
        return;
    }
    ASSERT_GE(heard.size(), 2u) << c.name;
    for (const AudioLogEntry& e : heard) {
        EXPECT_NE(e.clip.find(c.heard), std::string::npos) << c.name << ": " << e.clip;
        EXPECT_FLOAT_EQ(e.volume, c.volume) << c.name;
    }
    // Steps follow each other at the step length: two seconds hold this many.
    const int expected = static_cast<int>(2.0f / c.spacing);
    // A spacing of 0.45 gives int(4.44) = 4, so 3 to 5 steps pass; the margin of one covers where
    // in the stride the window opens. At 0.75 the result is 2, and the earlier minimum of two
    // narrows the range to 2 or 3.
    EXPECT_GE(static_cast<int>(heard.size()), expected - 1) << c.name;
    EXPECT_LE(static_cast<int>(heard.size()), expected + 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, FootstepSurfaceTest,
    ::testing::Values(StepCase{"walking on wood", "Wood", {0, 1}, false, false, "wood_", 0.2f, 0.45f},
                      StepCase{"walking on concrete", "Concrete", {0, 1}, false, false, "concrete_", 0.2f, 0.45f},
                      StepCase{"a surface without sounds", "Metal", {0, 1}, false, false, nullptr, 0, 0},
                      StepCase{"a half-pushed stick is under walking speed", "Wood", {0, 0.5f}, false, false,
                               nullptr, 0, 0},
                      StepCase{"crouching", "Grass", {0, 1}, true, false, "grass_", 0.1f, 0.75f},
                      StepCase{"running", "Wood", {0, 1}, false, true, "wood_", 0.3f, 0.25f}));

TEST_F(FootstepsTest, WallContactsMakeNoSteps) {
    // The table has no Untagged entry, so a wood sound could come only from the wall, whose near
    // face is at z = 1.2 - 0.2 = 1.0.
    Floor("Untagged");
    Box("Wall", {0, 1.5f, 1.2f}, {6, 3, 0.4f}, "Wood");
    BuildPlayer();
    Surfaces();
    StepsUntilGrounded();
    Input::SetStick({0, 1});  // into the wall, and sliding along it
    Steps(50);
    Input::SetStick({1, 1});
    Steps(50);
    EXPECT_EQ(AudioLog::Count("wood_"), 0);
}

TEST_F(FootstepsTest, LadderSoundUsesTheSecondEntryAndNeedsTwo) {
    BuildPlayer();
    // With one entry there is no second surface to take, so the call must stay silent.
    steps->m_Footsteps = {{"Concrete", {Clip("concrete_a")}}};
    steps->PlayLadderSound();
    EXPECT_EQ(AudioLog::Entries().size(), 0u);
    Surfaces();
    steps->PlayLadderSound();
    ASSERT_NE(AudioLog::Last(), nullptr);
    EXPECT_EQ(AudioLog::Last()->clip.rfind("wood_", 0), 0u);
    EXPECT_FLOAT_EQ(AudioLog::Last()->volume, steps->audioVolumeWalk);
}

TEST_F(FootstepsTest, JumpLandPlaysTwoClipsOfTheCurrentSurface) {
    BuildPlayer();
    Surfaces();
    // No floor is built in this test, so the surface is set by hand.
    steps->curMat = "Wood";
    EXPECT_TRUE(steps->CallOperation("JumpLand"));
    EXPECT_EQ(Heard("wood_").size(), 1u);  // the first clip at once
    Steps(5);                              // 0.10 s
    EXPECT_EQ(Heard("wood_").size(), 1u);
    Steps(2);                              // 0.14 s
    auto heard = Heard("wood_");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(heard[1].volume, 0.4f);
    Steps(10);
    EXPECT_EQ(Heard("wood_").size(), 2u);

    AudioLog::Clear();
    sounds->SetEnabled(false);
    steps->StartJumpLand();
    Steps(10);
    EXPECT_EQ(AudioLog::Entries().size(), 0u);
}

}  // namespace
}  // namespace player_testing
