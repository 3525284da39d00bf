/*
 * Drives the player controller through simulated keys, stick and cursor state, and judges it by
 * where the body ends up and by its public fields, the damage taken and the audio log. A test
 * builds the scene, lets the player settle on the ground, changes the input and steps the world
 * again, because input takes effect only when a frame runs. Key bindings are set before the first
 * step. Speeds are averaged over many frames, and most checks allow a tolerance for contact and
 * frame rounding. Drops, ladders, slopes and loose bodies each get their own small scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/core/Analytics.h"
#include "platform/physics/RigidBody.h"
#include "tests/player/PlayerFixture.h"

namespace player_testing {
namespace {

// --- Key ramps ---------------------------------------------------------------

// Keys held in turn ("" none, "WD" both), each for a number of frames of 0.1 s.
struct RampCase {
    const char* name;
    std::vector<std::pair<std::string, int>> script;
    // The forward axis comes first: {0.4f, 0.0f} in a case means 0.4 forward and nothing sideways.
    float inputY, inputX;
    float rampUp = 2.0f;  // startWalkSpeed
    bool locked = false;  // the game manager has frozen the controller
};
// Names the case in test listings (the default prints raw bytes, which change every run).
void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }

class KeyRampTest : public PlayerFixture, public ::testing::WithParamInterface<RampCase> {};

// The ramps rise by startWalkSpeed per second while their key is held; a
// released forward or backward ramp falls by stopWalkSpeed (2.2), a sideways
// one by startWalkSpeed, and each comes to rest at exactly 0.
TEST_P(KeyRampTest, HeldKeysRampTheInputUpAndReleasedOnesWindItDown) {
    const RampCase& c = GetParam();
    Floor();
    BuildPlayer();
    StepsUntilGrounded();
    Input::SetCursorLockState(CursorLockMode::None);  // keys held, but the player stays put
    // Set after settling, when no key has been held yet, so both ramps still start from 0.
    pc->startWalkSpeed = c.rampUp;
    pc->controllable = !c.locked;
    const std::pair<char, KeyCode> keys[] = {{'W', KeyCode::W}, {'S', KeyCode::S}, {'A', KeyCode::A}, {'D', KeyCode::D}};
    // Each entry states the complete key set: a letter missing from it is released, so "" lets go
    // of everything and going from "W" to "S" swaps the keys within one frame.
    for (const auto& [held, frames] : c.script) {
        for (const auto& [letter, code] : keys) {
            if (held.find(letter) != std::string::npos)
                Input::PressKey(code);
            else
                Input::ReleaseKey(code);
        }
        for (int i = 0; i < frames; ++i) world.Step(0.1f);
    }
    EXPECT_NEAR(pc->inputY, c.inputY, 1e-4f);
    EXPECT_NEAR(pc->inputX, c.inputX, 1e-4f);
}

// Frames last 0.1 s, so a ramp of 2 moves 0.2 a frame. Three frames of W give 0.6, and one
// released frame leaves 0.6 - 0.22 = 0.38. Pressing S in that same frame takes off another 0.2,
// which gives 0.18. With a ramp of 3 the values run 0.3, 0.6, 0.9, 1.2 and then 1, so the limit
// acts one frame late.
INSTANTIATE_TEST_SUITE_P(
    Ramps, KeyRampTest,
    ::testing::Values(RampCase{"forward rises 0.2 a frame", {{"W", 2}}, 0.4f, 0.0f},
                      RampCase{"forward held past the top stays at 1", {{"W", 9}}, 1.0f, 0.0f},
                      RampCase{"a fast ramp overshoots the top for one frame", {{"W", 4}}, 1.2f, 0.0f, 3.0f},
                      RampCase{"then it snaps back to 1", {{"W", 5}}, 1.0f, 0.0f, 3.0f},
                      RampCase{"released forward falls 0.22 a frame", {{"W", 3}, {"", 1}}, 0.38f, 0.0f},
                      RampCase{"released forward steps once past rest", {{"W", 1}, {"", 1}}, -0.02f, 0.0f},
                      RampCase{"then rests at 0", {{"W", 1}, {"", 2}}, 0.0f, 0.0f},
                      RampCase{"backward mirrors forward", {{"S", 3}, {"", 1}}, -0.38f, 0.0f},
                      RampCase{"right falls as fast as it rose", {{"D", 3}, {"", 1}}, 0.0f, 0.4f},
                      RampCase{"left likewise", {{"A", 3}, {"", 1}}, 0.0f, -0.4f},
                      RampCase{"forward and right ramp together", {{"WD", 2}}, 0.4f, 0.4f},
                      RampCase{"from forward to backward: released and pulled at once", {{"W", 3}, {"S", 1}},
                               0.18f, 0.0f},
                      RampCase{"a frozen controller feeds no held key", {{"WD", 6}}, 0.0f, 0.0f, 2.0f, true}));

// --- Walking, running, jumping -------------------------------------------------

class PlayerMoveTest : public PlayerFixture {
protected:
    // Average velocity in world axes: the distance moved divided by the time. The default 25
    // frames are half a second, so call it once the speed has settled, or the run-up lowers the
    // result.
    Vec3 Measure(int frames = 25) {
        const Vec3 a = player->transform().position();
        Steps(frames);
        return (player->transform().position() - a) / (frames * kFrame);
    }
};

TEST_F(PlayerMoveTest, WithoutBindingsTheStickWalksButRunAndJumpNeverFire) {
    Floor();
    BuildPlayer();
    StepsUntilGrounded();
    Input::SetStick({0, 1});
    Input::PressKey(KeyCode::LeftShift);
    Input::PressKey(KeyCode::Space);
    Steps(10);
    const Vec3 v = Measure();
    EXPECT_NEAR(v.z, 6.0f, 0.1f);
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
    EXPECT_FALSE(pc->run);
    EXPECT_EQ(pc->JumpKey, KeyCode::None);
    EXPECT_LT(FeetY(), 0.2f);  // never left the ground
}

TEST_F(PlayerMoveTest, BoundRunKeyRunsAndAimingSlowsToCrouchSpeed) {
    Floor();
    BuildPlayer();
    Bind({{"Forward", "W"}, {"Run", "LeftShift"}, {"Jump", "Space"}});
    StepsUntilGrounded();
    EXPECT_EQ(pc->RunKey, KeyCode::LeftShift);
    Input::SetStick({0, 1});
    // The stick supplies the movement while the bound Forward and Run keys are held with it.
    // Walking gives 6, running 10 and aiming 4, so the three speeds can't be mistaken for one
    // another.
    Input::PressKey(KeyCode::W);
    Input::PressKey(KeyCode::LeftShift);
    Steps(5);
    EXPECT_TRUE(pc->run);
    EXPECT_NEAR(Measure().z, 10.0f, 0.15f);

    Input::PressKey(KeyCode::Mouse1);  // aiming
    Steps(5);
    EXPECT_FALSE(pc->run);
    EXPECT_NEAR(Measure().z, 4.0f, 0.1f);
}

TEST_F(PlayerMoveTest, DiagonalStickScalesBothComponents) {
    Floor();
    BuildPlayer();
    StepsUntilGrounded();
    // A full diagonal has length 1.414. Scaled by 0.7071, each axis moves at about 4.24, and
    // together they make 6 again, so a diagonal is no faster than straight ahead.
    Input::SetStick({1, 1});
    Steps(5);
    const Vec3 v = Measure();
    EXPECT_NEAR(v.x, 6.0f * 0.7071f, 0.1f);
    EXPECT_NEAR(v.z, 6.0f * 0.7071f, 0.1f);
}

TEST_F(PlayerMoveTest, MovementFollowsThePlayersYaw) {
    Floor();
    BuildPlayer();
    // At a yaw of 90 degrees the player's forward is world +X, so the same stick push must show up
    // in x and leave z at rest.
    player->transform().SetRotation(Rotation::Euler(0, 90, 0));  // facing +X
    StepsUntilGrounded();
    Input::SetStick({0, 1});
    Steps(5);
    const Vec3 v = Measure();
    EXPECT_NEAR(v.x, 6.0f, 0.1f);
    EXPECT_NEAR(v.z, 0.0f, 0.05f);
}

TEST_F(PlayerMoveTest, AFreeCursorStopsTheStickButNotGravity) {
    Floor();
    BuildPlayer({0, 2, 0});
    Input::SetCursorLockState(CursorLockMode::None);
    Input::SetStick({0, 1});
    StepsUntilGrounded();
    Steps(20);
    EXPECT_TRUE(pc->grounded);
    EXPECT_LT(FeetY(), 0.2f);
    EXPECT_NEAR(player->transform().position().z, 0.0f, 0.01f);
}

TEST_F(PlayerMoveTest, HoldingJumpJumpsOnceAndTheNextJumpNeedsAReleasedFrame) {
    Floor();
    BuildPlayer();
    Bind({{"Jump", "Space"}});
    StepsUntilGrounded();
    Steps(2);

    auto countTakeOffs = [&](int frames) {
        int takeOffs = 0;
        bool wasGrounded = pc->grounded;
        float peak = FeetY();
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            // A take-off is the change from grounded to airborne. The height check keeps a brief
            // loss of contact at floor level from counting as a jump; a real one rises about 8 *
            // 0.02 = 0.16 in its first frame.
            if (wasGrounded && !pc->grounded && FeetY() > 0.05f) ++takeOffs;
            wasGrounded = pc->grounded;
            peak = std::max(peak, FeetY());
        }
        return std::make_pair(takeOffs, peak);
    };

    Input::PressKey(KeyCode::Space);
    // A flight lasts 2 * 8 / 24 = 0.67 s, so 2.4 s would have room for three jumps if a held key
    // could repeat.
    auto [held, peak] = countTakeOffs(120);  // 2.4 s, the jump lasts about 0.7 s
    EXPECT_EQ(held, 1);
    // v²/2g with v = 8, g = 24.
    EXPECT_NEAR(peak, 8.0f * 8.0f / (2 * 24.0f), 0.25f);
    EXPECT_TRUE(pc->grounded);

    Input::ReleaseKey(KeyCode::Space);
    // The key has to be seen up for one stepped frame. Releasing and pressing it without a step
    // between would look like one long press.
    Steps(1);
    Input::PressKey(KeyCode::Space);
    auto [again, peak2] = countTakeOffs(60);
    EXPECT_EQ(again, 1);
    EXPECT_NEAR(peak2, peak, 0.05f) << "the second jump is a full one";
}

// --- Crouching and head room -----------------------------------------------------

struct HeadroomCase {
    const char* name;
    float ceilingBottom;  // above the floor; 0 = no ceiling
    bool standsUp;
};
// Names the case in test listings (the default prints raw bytes, which change every run).
void PrintTo(const HeadroomCase& c, std::ostream* os) { *os << c.name; }

class CrouchHeadroomTest : public PlayerFixture, public ::testing::WithParamInterface<HeadroomCase> {};

TEST_P(CrouchHeadroomTest, StandingUpNeedsMoreThan1Point6UnitsAboveTheCapsuleBottom) {
    const HeadroomCase& c = GetParam();
    Floor();
    BuildPlayer();
    Bind({{"Jump", "Space"}});
    StepsUntilGrounded();
    // One stepped frame with the key down toggles the crouch. The 60 frames that follow give the
    // camera time to come down.
    Input::PressKey(KeyCode::LeftControl);
    Steps(1);
    Input::ReleaseKey(KeyCode::LeftControl);
    Steps(60);
    ASSERT_EQ(pc->state, 1);
    EXPECT_FLOAT_EQ(capsule->height, 1.4f);
    // A height of 1.4 centred at -0.3 has its bottom at -0.3 - 0.7 = -1.0, the same as a height of
    // 2 centred at 0. The feet therefore stay where they are when the capsule shrinks.
    EXPECT_FLOAT_EQ(capsule->center.y, -0.3f);
    // The camera drops to the crouch height and never settles below it.
    EXPECT_GE(head->transform().localPosition().y, pc->crouchHeight - 1e-4f);
    // The camera moves 3 units a second, or 0.06 a frame, so it may come to rest at most one
    // frame's move above the crouch height.
    EXPECT_LT(head->transform().localPosition().y, pc->crouchHeight + kFrame * 3 + 1e-4f);

    // The ceiling is added only after crouching, because the two low ones would cut into a
    // standing capsule 2 units tall. The box is 0.5 thick, hence the 0.25 from its bottom to its
    // centre.
    if (c.ceilingBottom > 0) Box("Ceiling", {0, c.ceilingBottom + 0.25f, 0}, {4, 0.5f, 4});
    Steps(1);

    // The jump key stands up too, under the same rule.
    Input::PressKey(KeyCode::Space);
    Steps(2);
    Input::ReleaseKey(KeyCode::Space);
    Steps(1);
    EXPECT_EQ(pc->state, c.standsUp ? 0 : 1) << c.name << " (jump key), head room " << pc->distanceToObstacle;
    // A player who has already stood up would crouch again on the next key press, so the check
    // below fits only those still held down.
    if (c.standsUp) return;

    Input::PressKey(KeyCode::LeftControl);
    Steps(1);
    Input::ReleaseKey(KeyCode::LeftControl);
    Steps(1);
    EXPECT_EQ(pc->state, 1) << c.name << " (crouch key)";
    // The probe starts at the capsule's bottom, which crouching leaves at the feet.
    EXPECT_NEAR(pc->distanceToObstacle, c.ceilingBottom - FeetY() - capsule->radius, 0.1f);
}

// Head room is measured from one radius above the feet. With a radius of 0.5 and the feet at 0, a
// ceiling at 2.0 leaves 1.5, too little for the 1.6 limit, while one at 2.4 leaves 1.9 and lets
// the player up.
INSTANTIATE_TEST_SUITE_P(Ceilings, CrouchHeadroomTest,
                         ::testing::Values(HeadroomCase{"low shelf", 1.6f, false},
                                           HeadroomCase{"a head-height beam", 2.0f, false},
                                           HeadroomCase{"a door frame", 2.4f, true},
                                           HeadroomCase{"open sky", 0.0f, true}));

TEST_F(PlayerMoveTest, CrouchKeyTogglesAndTheCameraRisesBackWhenStanding) {
    Floor();
    BuildPlayer();
    StepsUntilGrounded();
    Input::PressKey(KeyCode::LeftControl);
    Steps(1);
    Input::ReleaseKey(KeyCode::LeftControl);
    EXPECT_EQ(pc->state, 1);
    Steps(30);
    Input::PressKey(KeyCode::LeftControl);
    Steps(1);
    Input::ReleaseKey(KeyCode::LeftControl);
    EXPECT_EQ(pc->state, 0);
    EXPECT_FLOAT_EQ(capsule->height, 2.0f);
    // Read right after the frame that stood up, so the next five frames must add exactly five
    // moves of 0.06, or 0.3. The capsule grows at once, but the camera follows gradually.
    const float low = head->transform().localPosition().y;
    Steps(5);
    EXPECT_NEAR(head->transform().localPosition().y, low + 5 * kFrame * 3, 1e-3f);
    Steps(30);
    EXPECT_FLOAT_EQ(head->transform().localPosition().y, pc->normalHeight);
}

// --- Falls ------------------------------------------------------------------------

struct FallCase {
    float height;  // of the feet above the floor, at rest, when the drop starts
    bool hurts;
    bool landingFeedback;
};
// Names the case in test listings (the default prints raw bytes, which change every run).
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.height << " units"; }

class FallDamageTest : public PlayerFixture, public ::testing::WithParamInterface<FallCase> {};

// Eight units is only the threshold: once passed, the whole drop counts, not just the part beyond
// it. A fall of 12 costs about 60 health, not 20, and the 9 unit case costs about 45.
TEST_P(FallDamageTest, ADropHurtsFiveHealthPerUnitFallenBeyondEightUnits) {
    const FallCase& c = GetParam();
    Floor("Concrete");
    BuildPlayer({0, c.height, 0});
    steps->m_Footsteps = {{"Concrete", {AudioClip::FromSamples("land", 8000, 1, std::vector<float>(400, 0.0f))}}};
    // A 12 unit drop at gravity 24 takes about one second, or 50 frames, so 300 is ample. The 15
    // frames after it leave time for the landing sound and tilt.
    StepsUntilGrounded(300);
    Steps(15);
    // Measured from the highest point to the last airborne position: at most
    // one frame of fall (about half a unit from these heights) short of it.
    if (c.hurts) {
        EXPECT_GT(DamageTaken(), 5.0f * (c.height - 0.5f));
        EXPECT_LE(DamageTaken(), 5.0f * (c.height + 0.1f));
    } else {
        EXPECT_EQ(DamageTaken(), 0.0f);
    }
    // BuildPlayer makes the holder the fall effect's target, so its angle from rest is the landing
    // tilt.
    const float tilt = Rotation::Angle(holder->transform().localRotation(), Rotation::Identity());
    if (c.landingFeedback) {
        EXPECT_GE(AudioLog::Count("land"), 1);
        EXPECT_GT(tilt, 6.0f);
    } else {
        EXPECT_EQ(AudioLog::Count("land"), 0);
        EXPECT_LT(tilt, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, FallDamageTest,
                         ::testing::Values(FallCase{12.0f, true, true}, FallCase{9.0f, true, true},
                                           FallCase{7.5f, false, true}, FallCase{0.5f, false, true},
                                           FallCase{0.0f, false, false}));

TEST_F(PlayerMoveTest, EachFallIsMeasuredOnItsOwn) {
    Floor();
    BuildPlayer({0, 11, 0});
    StepsUntilGrounded(300);
    Steps(2);
    // An 11 unit drop costs about 55 health; the check allows for half a unit lost to the last
    // frame of the fall.
    const float first = DamageTaken();
    EXPECT_GT(first, 5.0f * 10.5f);

    // A second drop, from below the first one's height and below the threshold.
    player->transform().SetPosition({0, 7.5f, 0});
    StepsUntilGrounded(300);
    Steps(2);
    EXPECT_EQ(DamageTaken(), first);
}

// --- Ladders, slopes, pushing -------------------------------------------------------

TEST_F(PlayerMoveTest, LadderVolumeClimbsWithForwardAndLetsGoOnJump) {
    Floor();
    BuildPlayer();
    Bind({{"Jump", "Space"}});
    // The ladder sound comes from the second entry, so "rung" has to stay there. Separate clip
    // names let the checks tell ladder sounds from floor steps.
    steps->m_Footsteps = {{"Untagged", {AudioClip::FromSamples("step", 8000, 1, std::vector<float>(400, 0.0f))}},
                          {"Ladder", {AudioClip::FromSamples("rung", 8000, 1, std::vector<float>(400, 0.0f))}}};
    StepsUntilGrounded();
    Box("Wall", {0, 5, 1.2f}, {4, 10, 0.4f});  // the ladder stands against it
    // A trigger doesn't block movement, so the volume can enclose the player: it spans y from -1
    // to 7 around the spot where they stand. The pointer is kept so that the volume can be
    // switched off later.
    BoxCollider* ladder = Box("Ladder", {0, 3, 0}, {3, 8, 3}, "Ladder", true);
    Steps(2);
    ASSERT_TRUE(pc->onLadder);
    EXPECT_TRUE(recorder->ladder);  // the held item is lowered

    const float y0 = player->transform().position().y;
    Input::PressKey(KeyCode::W);
    Steps(50);
    EXPECT_EQ(pc->inputY, 1.0f);
    EXPECT_GT(player->transform().position().y, y0 + 1.0f);
    EXPECT_GE(AudioLog::Count("rung"), 1);
    EXPECT_EQ(AudioLog::Count("step"), 0);

    // Looking down turns forward into climbing down.
    holder->transform().SetLocalRotation(Rotation::Euler(60, 0, 0));
    const float y1 = player->transform().position().y;
    Steps(10);
    EXPECT_LT(player->transform().position().y, y1);
    holder->transform().SetLocalRotation(Rotation::Identity());

    Input::ReleaseKey(KeyCode::W);
    Input::PressKey(KeyCode::Space);
    // The player is still inside the volume here, so useLadder has to stay false after the jump,
    // or the ladder would take hold again at once.
    Steps(1);
    EXPECT_FALSE(pc->onLadder);
    EXPECT_FALSE(pc->useLadder);
    Input::ReleaseKey(KeyCode::Space);

    // Disabling the collider ends the overlap without moving the player. Leaving the volume is
    // what makes the ladder usable again.
    ladder->SetEnabled(false);  // the volume is left
    Steps(2);
    EXPECT_TRUE(pc->useLadder);
    EXPECT_FALSE(recorder->ladder);  // and raised again
}

TEST_F(PlayerMoveTest, SteepGroundSlidesTheSlopeDown) {
    // A ramp tilted 50 degrees, falling toward +X.
    SceneObject* ramp = &Box("Ramp", {0, 0, 0}, {20, 1, 6})->object();
    ramp->transform().SetRotation(Rotation::Euler(0, 0, -50));
    // Box registered the collider before the turn above. Switching it off and on registers it
    // again with the tilted pose.
    ramp->GetComponent<BoxCollider>()->SetEnabled(false);
    ramp->GetComponent<BoxCollider>()->SetEnabled(true);
    Box("Floor", {0, -8, 0}, {60, 1, 60});
    BuildPlayer({-1.5f, 2.5f, 0});
    bool slid = false;
    // Stops at the first frame that is both sliding and grounded, so the direction is read while
    // the player is on the ramp and not after leaving it.
    for (int i = 0; i < 60 && !slid; ++i) {
        Steps(1);
        slid = pc->sliding && pc->grounded;
    }
    ASSERT_TRUE(slid);
    const Vec3 dir = Vector3::Normalized(pc->moveDirection);
    // Straight down a 50 degree slope is (cos 50, -sin 50), about (0.64, -0.77), so both limits of
    // 0.5 are met with some room.
    EXPECT_GT(dir.x, 0.5f);  // down the slope
    EXPECT_LT(dir.y, -0.5f);
    EXPECT_NEAR(glm::length(pc->moveDirection), pc->slideSpeed, 1.0f);
}

TEST_F(PlayerMoveTest, WalkingIntoALooseBodyPushesItButNotAKinematicOne) {
    Floor();
    BuildPlayer();
    BoxCollider* crate = Box("Crate", {0, 0.5f, 1.8f}, {1, 1, 1});
    auto* body = crate->object().AddComponent<RigidBody>();
    body->mass = 1;
    StepsUntilGrounded();
    Input::SetStick({0, 1});
    Steps(100);
    EXPECT_GT(crate->transform().position().z, 3.0f);

    // The crate is made kinematic and the player stopped for five frames before its position is
    // noted, so movement left over from the first push isn't counted.
    body->isKinematic = true;
    Input::SetStick({0, 0});
    Steps(5);
    const float z = crate->transform().position().z;
    Input::SetStick({0, 1});
    Steps(50);
    EXPECT_NEAR(crate->transform().position().z, z, 0.05f);
}

TEST_F(PlayerMoveTest, StandingOnALooseBodyDoesNotPushIt) {
    Floor();
    BoxCollider* crate = Box("Crate", {0, 0.5f, 0}, {3, 1, 3});
    crate->object().AddComponent<RigidBody>()->mass = 1;
    BuildPlayer({0, 1, 0});
    StepsUntilGrounded();
    Steps(10);
    const Vec3 rest = crate->transform().position();
    Input::SetStick({0, 1});
    // At speed 6, eight frames cover 8 * 0.02 * 6 = 0.96, while the crate's edge is 1.5 from its
    // centre.
    Steps(8);  // about a metre: still on top
    Input::SetStick({0, 0});
    Steps(10);
    EXPECT_GT(FeetY(), 0.9f);
    EXPECT_NEAR(crate->transform().position().z, rest.z, 0.02f);
    EXPECT_NEAR(crate->transform().position().x, rest.x, 0.02f);
}

// --- Failures and reports -------------------------------------------------------------

TEST_F(PlayerMoveTest, MissingRequiredReferencesWriteOneErrorAndLeaveThePlayerInert) {
    // The capture must exist before the first step to catch the error.
    LogCapture log;
    Floor();
    BuildPlayer({0, 3, 0});
    // BuildPlayer doesn't step the world, so these references are gone before the controller's
    // first frame. Twenty frames then have to produce a single message, not one each.
    pc->walkRunAnim.Reset();
    pc->scriptManager.Reset();
    pc->inputManager.Reset();
    Steps(20);
    EXPECT_EQ(log.CountContaining("PlayerController on 'Player' needs"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("walkRunAnim"));
    EXPECT_TRUE(log.Contains("scriptManager"));
    // A working player would have fallen about 24 * 0.4 * 0.4 / 2 = 1.9 units in these 0.4 s, far
    // outside the tolerance.
    EXPECT_NEAR(FeetY(), 3.0f, 0.1f);  // not even gravity moves it
}

TEST_F(PlayerMoveTest, CreationReportsTheLevelEvent) {
    // Removes events left by earlier tests, so a match can come only from this player. No step is
    // run, which means the event is written during creation.
    std::remove(Analytics::FilePath().c_str());
    BuildPlayer();
    std::ifstream in(Analytics::FilePath());
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"event\":\"Level"), std::string::npos) << all;
}

}  // namespace
}  // namespace player_testing
