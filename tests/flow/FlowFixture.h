#pragma once
// Runs the real game headless through its runtime, from the loading scene or
// a named one, with a fresh data folder, the scripted host (answers set per
// test, every call recorded) and a device clock the test moves by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/runtime/GameRuntime.h"
#include "game/config/ConfigManager.h"
#include "game/flow/DeviceClock.h"
#include "game/flow/LocalizationManager.h"
#include "game/flow/ProgressKeys.h"
#include "game/flow/StartScene.h"
#include "game/host/Constant.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/host/ScriptedHostChannel.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/prefs/TempDir.h"

namespace flow_test {

class FlowTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // A Tuesday evening in March 2027, on the device clock.
    static constexpr std::chrono::seconds kStart{1804000000};

    void SetUp() override {
        eng::Log::SetEcho(false);
        Reset();
        now = std::chrono::system_clock::time_point(kStart);
        game::DeviceClock::Set([this] { return now; });
        ASSERT_TRUE(eng::Prefs::Open(data / "prefs.sqlite"));
    }
    void TearDown() override {
        runtime.reset();
        if (!assetsDir.empty()) eng::Resources::SetAssetsRoot(shippedAssets_);
        game::DeviceClock::Set({});
        Reset();
        eng::Prefs::Close();
    }
    static void Reset() {
        Kestrune::Configuration::ConfigManager::ResetShared();
        game::Constant::ResetStatics();
        game::LocalizationManager::ResetInstance();
        game::StartScene::ResetForTests();
        game::ProgressKeys::ForgetWarnings();
        eng::Input::Reset();
        eng::Resources::ClearCache();
    }

    // Starts the game (a player's launch when `scene` is empty). The host's
    // answers apply from the first frame on.
    void Launch(const std::string& scene = "", const std::string& channel = "none") {
        runtime.reset();
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.scene = scene;
        options.dataDir = data.path().string();
        options.assetsDir = assetsDir;
        options.hostArgs = {"--host", "scripted"};
        runtime = std::make_unique<app::GameRuntime>(options);
        ASSERT_TRUE(runtime->Start());
        host = dynamic_cast<eng::ScriptedHostChannel*>(&eng::HostChannel::Current());
        ASSERT_NE(host, nullptr);
        host->SetAnswer("getChannel", channel);
    }
    // A launch that ends up on the menu.
    void LaunchToMenu(const std::string& channel = "none") {
        Launch("", channel);
        for (int i = 0; i < 600 && Active() != "Menu"; ++i) Frames(1);
        ASSERT_EQ(Active(), "Menu");
        Frames(1);
    }
    // The game closed: what is stored stays, the process state goes.
    void Quit() {
        runtime.reset();
        Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    eng::World& world() { return runtime->world(); }
    std::string Active() { return world().scenes().GetActiveScene().name; }
    // Active or not: a path from a root ("Canvas/LevelSelect/Levels").
    eng::SceneObject* Find(const std::string& path) {
        std::string root = path.substr(0, path.find('/'));
        for (eng::Transform* t : world().roots()) {
            if (t->object().name != root) continue;
            if (root.size() == path.size()) return &t->object();
            if (eng::Transform* found = t->Find(path.substr(root.size() + 1))) return &found->object();
        }
        return nullptr;
    }
    template <class T>
    T* Get(const std::string& path) {
        eng::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& path) {
        auto* t = Get<eng::Text>(path);
        return t ? t->text : "<no text at " + path + ">";
    }
    bool Shown(const std::string& path) {
        eng::SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // A tap on a screen element, as a finger does, then a frame.
    void Tap(const std::string& path) {
        ASSERT_TRUE(eng::UiTap(path)) << "nothing to tap at " << path;
        Frames(1);
    }
    void AdvanceClock(std::chrono::seconds by) { now += by; }
    // Closes the guides a level opens with (the feature introduction).
    void CloseGuides() {
        for (int page = 0; page < 4 && Find("GAMEMANAGER/Canvas/myguide"); ++page) {
            game::Constant::instance->destroyGuide();
            Frames(1);
        }
    }

    testing_support::TempDir data;
    // Where the game reads its assets, when not the shipped ones.
    std::string assetsDir;
    std::unique_ptr<app::GameRuntime> runtime;
    eng::ScriptedHostChannel* host = nullptr;
    std::chrono::system_clock::time_point now;

private:
    std::filesystem::path shippedAssets_ = eng::Resources::AssetsRoot();
};

}  // namespace flow_test
