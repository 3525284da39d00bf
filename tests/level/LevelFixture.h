#pragma once
// Runs the real "Scene City" headless through the game runtime, with a fresh
// data folder (so the first start writes the default settings file), the
// scripted host recording every host call, and optional input scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/runtime/GameRuntime.h"
#include "game/config/ConfigManager.h"
#include "game/flow/LocalizationManager.h"
#include "game/host/Constant.h"
#include "game/level/ItemPickupNotification.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/HealthManager.h"
#include "game/player/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/host/ScriptedHostChannel.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "tests/prefs/TempDir.h"

namespace level_test {

class LevelTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::Log::SetEcho(false);
        Kestrune::Configuration::ConfigManager::ResetShared();
        game::Constant::ResetStatics();
        game::LocalizationManager::ResetInstance();
        ASSERT_TRUE(eng::Prefs::Open(data / "prefs.sqlite"));
    }
    void TearDown() override {
        runtime.reset();
        game::Constant::ResetStatics();
        game::LocalizationManager::ResetInstance();
        Kestrune::Configuration::ConfigManager::ResetShared();
        eng::Input::Reset();
        eng::Resources::ClearCache();
        eng::Prefs::Close();
    }

    // Loads the level; `script` is the text of an input script, if any.
    void StartLevel(const std::string& script = "") {
        Launch(scene, script);
        gm = world().Find("GAMEMANAGER")->GetComponent<game::Vesk_GameManager>();
        eng::SceneObject* player = world().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        pc = player->GetComponent<game::PlayerController>();
        hm = player->GetComponent<game::HealthManager>();
        ASSERT_TRUE(gm && pc && hm);
    }

    // Starts the runtime in `name` with the scripted host.
    void Launch(const std::string& name, const std::string& script = "") {
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.scene = name;
        options.dataDir = data.path().string();
        options.hostArgs = {"--host", "scripted"};
        if (!script.empty()) {
            const auto path = data / "script.txt";
            std::ofstream(path) << script;
            options.script = path.string();
        }
        runtime = std::make_unique<app::GameRuntime>(options);
        ASSERT_TRUE(runtime->Start());
        host = dynamic_cast<eng::ScriptedHostChannel*>(&eng::HostChannel::Current());
        ASSERT_NE(host, nullptr);
        // A level opens with its feature introduction, which stops game time.
        // A script that taps through it does so itself; other tests start past it.
        if (script.find("myguide") == std::string::npos) {
            runtime->Step(kFrame);
            for (int page = 0; page < 3 && game::Constant::instance && game::Constant::instance->guide; ++page) {
                game::Constant::instance->destroyGuide();
                runtime->Step(kFrame);
            }
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // The use key pressed for one frame, as a tap on it is.
    void PressUse() {
        eng::Input::PressKey(eng::KeyCode::E);
        Frames(1);
        eng::Input::ReleaseKey(eng::KeyCode::E);
        Frames(1);
    }

    // Steps until `done` holds or `maxSeconds` of frames have run; true when it held.
    template <class Pred>
    bool RunUntil(Pred done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            runtime->Step(kFrame);
            if (done()) return true;
        }
        return false;
    }

    eng::World& world() { return runtime->world(); }
    eng::Transform& playerTransform() { return pc->transform(); }
    // Puts the player somewhere else, airborne from there.
    void Teleport(const eng::Vec3& at) {
        playerTransform().SetPosition(at);
        if (pc->controller) pc->controller->SetCenter(pc->controller->center);
    }

    std::string scene = "Scene City";  // the level StartLevel loads
    testing_support::TempDir data;
    std::unique_ptr<app::GameRuntime> runtime;
    eng::ScriptedHostChannel* host = nullptr;
    game::Vesk_GameManager* gm = nullptr;
    game::PlayerController* pc = nullptr;
    game::HealthManager* hm = nullptr;
};

}  // namespace level_test
