// The player as level data names it: every field the README lists loads under
// its name, and the loaded player walks, steps and leans.
#include <gtest/gtest.h>

#include "game/player/BreathAnim.h"
#include "game/player/DelayEffect.h"
#include "game/player/PlayerFunctions.h"
#include "game/player/StabilizeKickback.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/SceneLoader.h"
#include "tests/player/PlayerFixture.h"

namespace player_testing {
namespace {

// One record holds the whole player. References are written as paths from the root name, such as
// "Player/Head/Holder", so renaming or moving an object means changing each path that runs through
// it. The height of 1.09 is half the capsule's height plus a gap of 0.09, as in BuildPlayer. The
// camera and the arms hang on separate branches, each with its own kick stabiliser, while the look
// component sits above both on the holder.
const char* kPlayer = R"({
  "name": "Player", "tag": "Player", "position": [0, 1.09, 0],
  "components": [
    { "type": "CharacterCapsule", "height": 2, "radius": 0.5, "slopeLimit": 45 },
    { "type": "AudioSource", "playOnAwake": false },
    { "type": "PlayerController", "controller": "Player", "scriptManager": "Player/Head/Holder",
      "walkRunAnim": "Player/Head/Holder/FallEffectWeap/Arms/ArmsAnim",
      "cameraAnimations": "Player/Head/Holder/FallEffect/Bob",
      "cameraGO": "Player/Head", "fallEffect": "Player/Head/Holder/FallEffect",
      "fallEffectWeap": "Player/Head/Holder/FallEffectWeap", "aSource": "Player",
      "playerWeapGO": "Player/Head/Holder/FallEffectWeap/Arms", "walkSpeed": 6, "runSpeed": 10,
      "crouchSpeed": 4, "jumpSpeed": 8, "baseGravity": 24, "fallDamageMultiplier": 5,
      "normalFDTreshold": 8, "airControl": false, "ZoomKey": "Mouse1" },
    { "type": "Footsteps", "soundsGO": "Player",
      "m_Footsteps": [ { "groundTag": "Concrete", "footstep": ["gen:footstep_concrete"] },
                       { "groundTag": "Wood", "footstep": ["gen:footstep_wood"] } ] }
  ],
  "children": [
    { "name": "Head", "position": [0, 0.9, 0], "children": [
      { "name": "Holder",
        "components": [
          { "type": "MouseLook", "axes": "MouseXAndY", "minimumX": -360, "maximumX": 360,
            "minimumY": -80, "maximumY": 80, "sensitivityX": 15, "sensitivityY": 15 },
          { "type": "ScriptManager" },
          { "type": "PlayerFunctions", "LeanMask": ["Default"], "LeanAngle": 15, "LeanPos": 0.4,
            "LeanMaxRay": 1, "LeanSpeed": 5, "LeanBackSpeed": 5, "NormalFOV": 60, "ZoomFOV": 40,
            "WeaponCamera": "Player/Head/Holder/FallEffectWeap/Arms/Arms Camera" }
        ],
        "children": [
          { "name": "FallEffect",
            "components": [ { "type": "StabilizeKickback", "myTransform": "Player/Head/Holder/FallEffect",
                              "returnSpeed": 2 } ],
            "children": [
              { "name": "Bob",
                "components": [ { "type": "ClipPlayer", "clips": ["CameraRun", "IdleAnimation"],
                                  "playAutomatically": false } ],
                "children": [
                  { "name": "Main Camera", "tag": "MainCamera",
                    "components": [ { "type": "Camera", "fieldOfView": 60 } ] } ] } ] },
          { "name": "FallEffectWeap",
            "components": [ { "type": "StabilizeKickback", "returnSpeed": 2 } ],
            "children": [
              { "name": "Arms",
                "components": [ { "type": "DelayEffect", "amount": 0.02, "maxAmount": 0.03, "smooth": 3 } ],
                "children": [
                  { "name": "ArmsAnim",
                    "components": [ { "type": "ClipPlayer", "clips": ["Walk", "Run", "IdleAnimation"],
                                      "playAutomatically": false } ] },
                  { "name": "Arms Camera",
                    "components": [ { "type": "Camera", "fieldOfView": 60, "depth": 1 } ] } ] } ] }
        ] }
    ] }
  ]
})";

// Uses the fixture's world and input table but never calls BuildPlayer. The fixture's own player
// pointers therefore don't refer to this player, and helpers that read them, such as
// StepsUntilGrounded, can't be used here.
TEST_F(PlayerFixture, ThePlayerLoadsFromLevelDataAndWalksOnTaggedGround) {
    // Created before loading, so that complaints from the loader are caught as well as those from
    // later frames.
    LogCapture log;
    Floor("Wood");
    SceneObject* loaded = SceneLoader::InstantiateJson(world, kPlayer, nullptr, "player.json");
    ASSERT_NE(loaded, nullptr) << log.Text();
    auto* controller = loaded->GetComponent<game::PlayerController>();
    ASSERT_NE(controller, nullptr);
    // The input table lives on the game manager, outside this record.
    loaded->transform().Find("Head/Holder")->object().GetComponent<game::ScriptManager>()->inputManager = inputs;
    // The record gives the controller no footsteps reference, so this also shows that the
    // controller found the component on its own object.
    EXPECT_EQ(controller->footsteps->m_Footsteps.size(), 2u);
    // Holds only if the path led to the clip player and its clip list was loaded.
    EXPECT_TRUE(controller->walkRunAnim->State("Walk"));
    auto* lean = loaded->transform().Find("Head/Holder")->object().GetComponent<game::PlayerFunctions>();
    // The layer is given by name; Default is layer 0, and 1 << 0 = 1.
    EXPECT_EQ(lean->LeanMask.value, 1u);
    ASSERT_TRUE(lean->WeaponCamera);

    // A fixed wait is enough, because the player starts only 0.09 above the floor.
    Steps(10);
    EXPECT_TRUE(controller->grounded);
    Input::SetStick({0, 1});
    Input::AddLook({1, 0});  // 30 degrees to the right
    // Sixty frames at speed 6 cover about 7.2 units.
    Steps(60);
    const Vec3 p = loaded->transform().position();
    // The walk starts at the origin, so the position itself gives the heading: at 30 degrees x is
    // about 3.6 and z about 6.2.
    EXPECT_NEAR(std::atan2(p.x, p.z) * Mathf::Rad2Deg, 30, 1.0f);
    // Walking steps come 0.45 s apart, so 1.2 s holds at least two.
    EXPECT_GE(AudioLog::Count("gen:footstep_wood"), 2);
    // The look pitches the holder; the kick stabilisers below it leave that alone.
    Input::AddLook({0, 1});
    Steps(20);
    // The y part of a unit forward vector is the sine of the pitch, so 30 degrees reads as 0.5.
    // Twenty frames would be long enough for a stabiliser acting on the holder to pull it back
    // visibly.
    EXPECT_NEAR(std::asin(loaded->transform().Find("Head/Holder")->forward().y) * Mathf::Rad2Deg, 30, 0.5f);
    // Both surfaces are loaded, so silence from concrete shows that the floor's tag chose the
    // clip.
    EXPECT_EQ(AudioLog::Count("gen:footstep_concrete"), 0);
    // Nothing complained (a machine without a sound card may say so; that is not ours).
    for (const LogLine& line : log.Lines())
        if (line.level != LogLevel::Info && line.text.rfind("Audio:", 0) != 0) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace player_testing
