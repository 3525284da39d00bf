#pragma once
// "Scene City" played headless for the grab, examine, switch, keypad and
// trigger scenarios: the player is put somewhere and turned towards a
// point, keys go in through the touch-controls layer, and the handy parts
// of the level (the hands, the fuse box keypad, the switches) are at hand.
#include <cmath>
#include <string>

#include "game/interaction/DragRigidbody.h"
#include "game/interaction/ExamineManager.h"
#include "game/player/MouseLook.h"
#include "platform/audio/AudioLog.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"
#include "tests/level/LevelFixture.h"

namespace grab_test {

using eng::KeyCode;
using eng::Vec3;

class GrabTest : public level_test::LevelTest {
protected:
    void StartCity(const std::string& script = "") {
        eng::AudioLog::Clear();
        StartLevel(script);
        Frames(2);
        eng::SceneObject* holder = world().Find("Player/CameraRoot/CameraHolder");
        ASSERT_NE(holder, nullptr);
        look = holder->GetComponent<game::MouseLook>();
        eng::SceneObject* handsObject = world().Find("Player/CameraRoot/CameraHolder/Hands");
        ASSERT_NE(handsObject, nullptr);
        drag = handsObject->GetComponent<game::DragRigidbody>();
        examine = handsObject->GetComponent<game::ExamineManager>();
        ASSERT_TRUE(look && drag && examine);
    }

    eng::SceneObject* Object(const std::string& path) {
        eng::SceneObject* o = world().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }

    eng::Camera& camera() { return *eng::Camera::main(); }

    // Stands the player (capsule centre `at`) turned towards `target`, and
    // lets a few frames pass so that the aim settles.
    void StandLookingAt(const Vec3& at, const Vec3& target) {
        Teleport(at);
        Frames(1);
        const Vec3 eye = camera().transform().position();
        const Vec3 d = target - eye;
        look->rotationX = std::atan2(d.x, d.z) * 57.29578f;
        look->rotationY = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
        Frames(3);
    }

    // A key down for exactly one frame, then up.
    void Press(KeyCode key) {
        eng::Input::PressKey(key);
        Frames(1);
        eng::Input::ReleaseKey(key);
        Frames(1);
    }

    game::MouseLook* look = nullptr;
    game::DragRigidbody* drag = nullptr;
    game::ExamineManager* examine = nullptr;
};

}  // namespace grab_test
