/*
 * Drives the camera components of the player one frame at a time and checks the transforms, fields
 * of view and clips they leave behind. Input is set first and takes effect in the following step,
 * so each check comes after at least one step. Small expected values are worked out by hand, while
 * slower motions get enough frames to settle within a tolerance. Cursor lock and the shared
 * settings are global state, so tests that depend on them set them explicitly.
 */
#include <gtest/gtest.h>

#include "game/level/Vesk_GameManager.h"
#include "game/player/BreathAnim.h"
#include "game/player/DelayEffect.h"
#include "game/player/PlayerFunctions.h"
#include "game/player/StabilizeKickback.h"
#include "game/player/ZoomEffect.h"
#include "platform/anim/AnimationClip.h"
#include "tests/player/PlayerFixture.h"

namespace player_testing {
namespace {

// --- Look --------------------------------------------------------------------

struct ClampCase {
    float angle, min, max, expected;
};

TEST(ClampAngleTest, WrapsOneTurnThenClamps) {
    // One turn is added or removed before the limits apply: -400 becomes -40, which lies within 60
    // either way, while 100 is not wrapped and is cut to 60. -720 becomes -360 and stops there,
    // since a second turn would have given 0.
    const ClampCase cases[] = {
        {-370, -360, 360, -10}, {370, -360, 360, 10},  {-400, -60, 60, -40}, {100, -60, 60, 60},
        {-100, -60, 60, -60},   {30, -60, 60, 30},     {-720, -360, 360, -360},
        {720, -360, 360, 360},  // only one turn is taken off
    };
    for (const ClampCase& c : cases)
        EXPECT_FLOAT_EQ(game::MouseLook::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// The component sits on the holder but turns two nodes: yaw goes to the player and pitch to the
// holder. The helpers below read each angle from the node that carries it.
class MouseLookTest : public PlayerFixture {
protected:
    game::MouseLook* look = nullptr;
    void SetUp() override {
        Floor();
        BuildPlayer();
        look = holder->AddComponent<game::MouseLook>();
        // The component needs a frame to start before the first look input arrives.
        Steps(1);
    }
    // Zero is along +Z and positive turns towards +X. Working from the forward vector avoids the
    // ambiguity of Euler angles.
    float Yaw() const {
        const Vec3 f = player->transform().forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    float Pitch() const { return std::asin(holder->transform().forward().y) * Mathf::Rad2Deg; }
    // The axes are added before the frame that uses them, so one call amounts to one frame of
    // mouse movement.
    void Look(Vec2 axes) {
        Input::AddLook(axes);
        Steps(1);
    }
};

TEST_F(MouseLookTest, TurnsPlayerAndHolderScaledByFieldOfViewAndClamped) {
    Look({1, 0});  // 1 × 15 / 30 × 60
    EXPECT_NEAR(Yaw(), 30, 0.01f);
    EXPECT_NEAR(Pitch(), 0, 0.01f);
    Look({1, 0});
    // Three equal turns would make 90 degrees, and the limit holds the yaw at 60.
    Look({1, 0});
    EXPECT_NEAR(Yaw(), 60, 0.01f);  // the yaw limit
    Look({0, 0.5f});
    EXPECT_NEAR(Pitch(), 15, 0.01f);  // up is positive
    // From 15 degrees this asks for 300 downwards, far past the lower limit of -60.
    Look({0, -10});
    EXPECT_NEAR(Pitch(), -60, 0.01f);

    cam->fieldOfView = 30;  // zoomed in: finer turning
    // Half the field of view halves the turn to 15 degrees, so 60 goes to 45. It also shows that
    // the stored yaw was clamped: had it gone on to 90, this turn would leave it at the limit.
    Look({-1, 0});
    EXPECT_NEAR(Yaw(), 45, 0.01f);
}

TEST_F(MouseLookTest, AFreeCursorOrADisabledComponentDoesNotTurn) {
    Input::SetCursorLockState(CursorLockMode::None);
    Look({1, 1});
    EXPECT_NEAR(Yaw(), 0, 0.01f);
    // The cursor is locked again first, so only the disabled component can explain why the second
    // look has no effect.
    Input::SetCursorLockState(CursorLockMode::Locked);
    look->SetEnabled(false);
    Look({1, 1});
    EXPECT_NEAR(Yaw(), 0, 0.01f);
    EXPECT_NEAR(Pitch(), 0, 0.01f);
}

TEST_F(MouseLookTest, OffsetsApplyOnceAndSetRotationMovesTheYaw) {
    look->offsetX = 10;
    Steps(1);
    EXPECT_NEAR(Yaw(), 10, 0.01f);
    EXPECT_EQ(look->offsetX, 0.0f);
    // A second frame without input shows that the offset was used up and is not added again.
    Steps(1);
    EXPECT_NEAR(Yaw(), 10, 0.01f);
    // The operation is looked up by name, and the true result shows that the component knows it.
    // The new yaw replaces the old one of 10 instead of adding to it.
    EXPECT_TRUE(look->CallOperation("SetRotation", Arg(-25.0f)));
    Steps(1);
    EXPECT_NEAR(Yaw(), -25, 0.01f);
}

TEST_F(MouseLookTest, SingleAxisModesTurnOnlyTheirOwnNodeAtHalfRate) {
    look->axes = game::RotationAxes::MouseX;
    Look({1, 1});
    EXPECT_NEAR(Yaw(), 0, 0.01f);  // the player stays
    const Vec3 f = holder->transform().forward();
    // The same input gave 30 degrees in the combined mode and gives 15 here, on the holder instead
    // of the player. The vertical part of the input is ignored in this mode.
    EXPECT_NEAR(std::atan2(f.x, f.z) * Mathf::Rad2Deg, 15, 0.01f);
    EXPECT_NEAR(f.y, 0, 1e-4f);
}

TEST_F(MouseLookTest, ALocalCameraLocksTheCursorAtStart) {
    // The cursor is freed first, so a lock seen afterwards can only come from the component.
    Input::SetCursorLockState(CursorLockMode::None);
    auto* own = camera->AddComponent<game::MouseLook>();
    own->isLocalCamera = true;
    Steps(1);
    EXPECT_EQ(Input::cursorLockState(), CursorLockMode::Locked);
    EXPECT_EQ(own->cmra.get(), camera);
}

// The settings file's "Game" / "Sensitivity" replaces both sensitivities at
// start and again while the game manager's refresh status is on; an axis at 0
// stays off.
TEST_F(PlayerFixture, SensitivityComesFromTheSettingsFileAndIsReadAgainOnRefresh) {
    Kestrune::Configuration::ConfigManager::ResetShared();
    {
        // The scope ends this writer before the game manager opens the settings of the same name.
        Kestrune::Configuration::ConfigManager file;
        file.Setup(false, "PlayerLookTest");
        file.Serialize("Game", "Sensitivity", "5");
    }
    auto* gm = gameManager->AddComponent<game::Vesk_GameManager>();
    // The name has to be set before the first step, when the manager starts and the look component
    // takes its sensitivity from it.
    gm->ConfigName = "PlayerLookTest";
    Floor();
    BuildPlayer();
    gm->Player = player;
    auto* look = holder->AddComponent<game::MouseLook>();
    // Zero marks the axis as switched off. It is set before the start so that the value from the
    // settings has a chance to overwrite it, which it must not do.
    look->sensitivityY = 0;
    Steps(1);
    ASSERT_EQ(look->gameManager.get(), gm);
    EXPECT_FLOAT_EQ(look->sensitivityX, 5);
    EXPECT_FLOAT_EQ(look->sensitivityY, 0);
    Input::SetCursorLockState(CursorLockMode::Locked);

    gm->Serialize("Game", "Sensitivity", "3");
    Steps(1);
    EXPECT_FLOAT_EQ(look->sensitivityX, 5);  // read again only while refreshed
    gm->Refresh();
    Steps(1);
    EXPECT_FLOAT_EQ(look->sensitivityX, 3);
    EXPECT_FLOAT_EQ(look->sensitivityY, 0);

    // The refresh status is still on, so this text really is read; without that, keeping 3 would
    // prove nothing.
    gm->Serialize("Game", "Sensitivity", "fast");  // unreadable: kept
    Steps(1);
    EXPECT_FLOAT_EQ(look->sensitivityX, 3);
    // The shared settings outlive the test, so they are cleared again for whatever runs next.
    Kestrune::Configuration::ConfigManager::ResetShared();
}

// --- Lean and zoom -------------------------------------------------------------

class LeanTest : public PlayerFixture {
protected:
    game::PlayerFunctions* lean = nullptr;
    // The mask covers everything, so a wall on any layer can block a lean. The test waits until
    // the player stands on the floor, so falling does not mix with leaning.
    void SetUp() override {
        Floor();
        BuildPlayer();
        lean = holder->AddComponent<game::PlayerFunctions>();
        lean->LeanMask = LayerMask::Everything();
        lean->LeanAngle = 20;
        lean->LeanPos = 0.5f;
        lean->LeanMaxRay = 1.0f;
        lean->LeanSpeed = 5;
        lean->LeanBackSpeed = 5;
        lean->NormalFOV = 60;
        lean->ZoomFOV = 30;
        Bind({{"LeanLeft", "Q"}, {"LeanRight", "E"}});
        StepsUntilGrounded();
    }
    float Roll() const { return Rotation::ToEuler(camera->transform().localRotation()).z; }
    float X() const { return camera->transform().localPosition().x; }
};

// Only the side whose key is held takes a step each frame, so both leans
// reach the full LeanPos and LeanAngle; letting go returns the camera to rest.
TEST_F(LeanTest, BothLeansReachTheFullOffsetAndAngle) {
    // Leaning left moves the camera towards -X and rolls it by a positive angle; leaning right
    // reverses both signs.
    struct Case {
        KeyCode key;
        float x, roll;
    } cases[] = {{KeyCode::Q, -0.5f, 20}, {KeyCode::E, 0.5f, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Input::PressKey(c.key);
        Steps(150);
        EXPECT_NEAR(X(), c.x, 1e-3f);
        float roll = Roll();
        // An Euler angle may come back as 340 where -20 is meant, so values above 180 are folded
        // down by one turn before comparing.
        if (roll > 180) roll -= 360;
        EXPECT_NEAR(roll, c.roll, 0.05f);
        Input::ReleaseKey(c.key);
        Steps(150);
        EXPECT_NEAR(X(), 0, 1e-3f);
        EXPECT_NEAR(Rotation::Angle(camera->transform().localRotation(), Rotation::Identity()), 0, 0.05f);
    }
}

TEST_F(LeanTest, AWallCloserThanTheRayStopsTheLean) {
    // The wall's near face is at x = -0.8, closer than the ray's length of 1.0, so the left side
    // counts as blocked.
    Box("Wall", {-0.9f, 1.5f, 0}, {0.2f, 4, 4});
    Input::PressKey(KeyCode::Q);
    Steps(50);
    EXPECT_NEAR(X(), 0, 1e-4f);
    Input::ReleaseKey(KeyCode::Q);
    Input::PressKey(KeyCode::E);  // the other side is free
    Steps(50);
    // Fifty frames need not complete the lean, so the check only asks for clear movement to the
    // free side.
    EXPECT_GT(X(), 0.2f);
}

TEST_F(LeanTest, SecondaryMouseButtonZoomsBothCamerasWhateverTheBinding) {
    SceneObject* arms = world.CreateObject("Arms camera", &camera->transform());
    lean->WeaponCamera = arms->AddComponent<Camera>();
    Input::PressKey(KeyCode::Mouse1);
    Steps(100);
    EXPECT_NEAR(cam->fieldOfView, 30, 0.01f);
    EXPECT_NEAR(lean->WeaponCamera->fieldOfView, 30, 0.01f);
    Input::ReleaseKey(KeyCode::Mouse1);
    // Five frames after letting go the view must be somewhere between the two values, which shows
    // that it widens gradually and does not jump back to 60.
    Steps(5);
    EXPECT_GT(cam->fieldOfView, 30 + 5);
    EXPECT_LT(cam->fieldOfView, 60);
}

TEST_F(PlayerFixture, ZoomEffectUsesTheZoomBindingOnceTheTableHasOne) {
    Floor();
    BuildPlayer();
    auto* zoom = holder->AddComponent<game::ZoomEffect>();
    zoom->NormalFOV = 60;
    zoom->ZoomFOV = 20;
    zoom->ZoomKey = KeyCode::Z;
    Steps(1);
    Input::PressKey(KeyCode::Z);  // empty table: the design-time key
    Steps(100);
    EXPECT_NEAR(cam->fieldOfView, 20, 0.01f);
    Input::ReleaseKey(KeyCode::Z);

    Bind({{"Zoom", "X"}});
    // These frames let the component take over the new key and let the view return to 60 before
    // the old key is tried.
    Steps(100);
    EXPECT_EQ(zoom->ZoomKey, KeyCode::X);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.01f);
    // The old key was replaced by the binding, so holding it must leave the view alone.
    Input::PressKey(KeyCode::Z);
    Steps(20);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.01f);
    Input::PressKey(KeyCode::X);
    Steps(100);
    EXPECT_NEAR(cam->fieldOfView, 20, 0.01f);
}

// --- Small camera motions --------------------------------------------------------

TEST_F(PlayerFixture, DelayEffectLagsOppositeTheLookOnlyWhileTheCursorIsLocked) {
    SceneObject* arms = world.CreateObject("Arms");
    arms->transform().SetLocalPosition({0.1f, 0, 0.2f});
    auto* delay = arms->AddComponent<game::DelayEffect>();
    // The first frame records the resting position in def, so the arms have to be placed before
    // it.
    Steps(1);
    EXPECT_TRUE(delay->isEnabled);
    EXPECT_EQ(delay->def, Vec3(0.1f, 0, 0.2f));

    Input::SetCursorLockState(CursorLockMode::None);
    Input::AddLook({5, 5});
    Steps(1);
    EXPECT_EQ(arms->transform().localPosition(), Vec3(0.1f, 0, 0.2f));

    Input::SetCursorLockState(CursorLockMode::Locked);
    Input::AddLook({0.5f, -5});  // x: -0.01; y: +0.1 clamped to the 0.03 limit
    Steps(1);
    const Vec3 p = arms->transform().localPosition();
    // The arms cover a share of t of the way to their target in one frame, so each expected value
    // is the rest position plus the offset times t. For y that offset is the clamped 0.03, not
    // 0.1.
    const float t = kFrame * 3;
    EXPECT_NEAR(p.x, 0.1f + (-0.01f) * t, 1e-5f);
    EXPECT_NEAR(p.y, 0.03f * t, 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 0.2f);
    // With no further input the target is the rest position again, and the arms drift back to it.
    Steps(200);
    EXPECT_NEAR(arms->transform().localPosition().x, 0.1f, 1e-4f);
}

TEST_F(PlayerFixture, StabilizeKickbackCalmsTheLandingTilt) {
    SceneObject* node = world.CreateObject("Kick");
    node->transform().SetLocalRotation(Rotation::Euler(12, 1.5f, 0));
    // The component lives on a separate object and works on the node it is given, so its own
    // transform plays no part in the check.
    auto* calm = world.CreateObject("Calm")->AddComponent<game::StabilizeKickback>();
    calm->myTransform = node;
    Steps(1);
    // The starting tilt is about 12.09 degrees. After one frame it must lie between 11 and 12.1,
    // so the calming may not take it out in one jump.
    const float first = Rotation::Angle(node->transform().localRotation(), Rotation::Identity());
    EXPECT_LT(first, 12.1f);
    EXPECT_GT(first, 11.0f);
    Steps(150);
    EXPECT_LT(Rotation::Angle(node->transform().localRotation(), Rotation::Identity()), 0.5f);
}

TEST_F(PlayerFixture, BreathStopsWhileAiming) {
    SceneObject* arms = world.CreateObject("Arms");
    auto* clips = arms->AddComponent<ClipPlayer>();
    // A name and a length are enough here, since the test asks which clip is playing and not what
    // it moves.
    for (const char* name : {"Breath", "BreathIdle"}) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 1;
        clips->AddClip(clip, name);
    }
    auto* breath = arms->AddComponent<game::BreathAnim>();
    // The player is assigned before the first frame, so the component has its clips when it
    // begins.
    breath->anim = clips;
    Steps(2);
    EXPECT_TRUE(clips->IsPlaying("Breath"));
    Input::PressKey(KeyCode::Mouse1);  // "Fire2"
    // Thirty frames leave time for the change from one clip to the other, after which only the
    // idle one may still be playing.
    Steps(30);
    EXPECT_TRUE(clips->IsPlaying("BreathIdle"));
    EXPECT_FALSE(clips->IsPlaying("Breath"));
}

}  // namespace
}  // namespace player_testing
