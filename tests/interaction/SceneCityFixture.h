#pragma once
// "Scene City" with the player put where a test needs him, looking where
// it needs, and the interaction components at hand.
#include "game/interaction/DynamicObject.h"
#include "game/interaction/InteractManager.h"
#include "game/inventory/Inventory.h"
#include "game/player/MouseLook.h"
#include "platform/audio/AudioLog.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "tests/level/LevelFixture.h"

namespace interaction_test {

using namespace eng;

// The middle of an object's collider: where the ray aims to hit it.
inline Vec3 CentreOf(SceneObject* o) {
    auto* c = o ? o->GetComponent<Collider>() : nullptr;
    return c ? c->bounds().center() : Vec3(0, 0, 0);
}

class SceneCityTest : public level_test::LevelTest {
protected:
    void Start(const std::string& script = "") {
        StartLevel(script);
        Frames(2);
        look = world().FindWithTag("Player")->GetComponentInChildren<game::MouseLook>();
        ray = world().FindWithTag("Player")->GetComponentInChildren<game::InteractManager>();
        inv = gm->inventoryScript.get();
        ASSERT_TRUE(look && ray && inv);
        AudioLog::Clear();
    }

    // Stands the player with his feet on the floor at (x, z) and turns the
    // view to `target`; the frames after it settle the capsule and the ray.
    void StandAndLook(float x, float z, const Vec3& target) {
        Teleport({x, 1.1f, z});
        Frames(3);
        LookAt(target);
    }
    void LookAt(const Vec3& target) {
        const Vec3 eye = Camera::main()->transform().position();
        const Vec3 d = target - eye;
        look->rotationX = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
        look->rotationY = std::atan2(d.y, std::hypot(d.x, d.z)) * Mathf::Rad2Deg;
        Frames(2);
    }
    void PressUse() {
        Input::PressKey(KeyCode::E);
        Frames(1);
        Input::ReleaseKey(KeyCode::E);
        Frames(1);
    }
    SceneObject* Find(const std::string& path) { return world().Find(path); }
    game::DynamicObject* Dynamic(const std::string& path) {
        SceneObject* o = Find(path);
        return o ? o->GetComponent<game::DynamicObject>() : nullptr;
    }
    std::string Hint() const { return gm->HintText ? gm->HintText->text : ""; }

    game::MouseLook* look = nullptr;
    game::InteractManager* ray = nullptr;
    game::Inventory* inv = nullptr;
};

}  // namespace interaction_test
