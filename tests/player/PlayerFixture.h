#pragma once
// A small level built in code: a floor, the game manager with an input
// table, and the player with its capsule, camera holder and camera, stepped
// at a fixed frame time with input injected through eng::Input.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/config/InputManager.h"
#include "game/interaction/ActiveState.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/level/ScriptManager.h"
#include "game/player/Footsteps.h"
#include "game/player/HealthManager.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace player_testing {

using namespace eng;


class PlayerFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    World world;
    SceneObject* gameManager = nullptr;
    game::InputManager* inputs = nullptr;
    SceneObject* player = nullptr;
    CharacterCapsule* capsule = nullptr;
    AudioSource* sounds = nullptr;
    game::PlayerController* pc = nullptr;
    game::Footsteps* steps = nullptr;
    SceneObject* head = nullptr;    // first child: follows the posture
    SceneObject* holder = nullptr;  // first child of the first child: the look
    SceneObject* camera = nullptr;
    Camera* cam = nullptr;
    game::ScriptManager* registry = nullptr;
    game::ItemSwitcher* recorder = nullptr;  // a switcher with one item out, told about ladders
    game::HealthManager* health = nullptr;

    PlayerFixture();
    ~PlayerFixture() override;

    // The floor's top is at y = 0.
    BoxCollider* Box(const std::string& name, const Vec3& centre, const Vec3& size, const std::string& tag = "Untagged",
                     bool trigger = false);
    BoxCollider* Floor(const std::string& tag = "Untagged") { return Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, tag); }
    // The player standing with its feet at `feet`.
    void BuildPlayer(const Vec3& feet = {0, 0, 0});
    void Bind(const std::map<std::string, std::string>& bindings);
    void Steps(int frames);
    void StepsUntilGrounded(int maxFrames = 100);
    float FeetY() const { return player->transform().position().y - 1.0f; }
    // Health the player has lost since it was built.
    float DamageTaken() const { return 100.0f - health->Health; }
};

}  // namespace player_testing
