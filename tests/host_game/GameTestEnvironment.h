#pragma once
// What every game-flow and host-bridge test starts from: a fresh preference
// store in a temporary data folder, the scripted host, the launch values of
// the bridge's static fields, a fresh localization manager, start-up input
// and a quiet console.
#include <gtest/gtest.h>

#include <memory>

#include "game/flow/LocalizationManager.h"
#include "game/host/Constant.h"
#include "game/host/HostDelivery.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/host/NoneHostChannel.h"
#include "platform/host/ScriptedHostChannel.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "tests/prefs/TempDir.h"

namespace testing_support {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Application::SetDataPath(dataDir.path());
        ASSERT_TRUE(eng::Prefs::Open(dataDir / "prefs.sqlite"));
        game::Constant::ResetStatics();
        game::LocalizationManager::ResetInstance();
        eng::Input::Reset();
        UseScriptedHost();
    }
    void TearDown() override {
        eng::HostChannel::SetCurrent(nullptr);
        game::Constant::ResetStatics();
        game::LocalizationManager::ResetInstance();
        eng::Input::Reset();
        eng::Resources::ClearCache();
        eng::Prefs::Close();
    }

    // The host answers and records; "RewardSuccess" reaches objects by name.
    eng::ScriptedHostChannel& UseScriptedHost() {
        auto channel = std::make_unique<eng::ScriptedHostChannel>();
        host = channel.get();
        game::InstallHostDelivery(*channel);
        eng::HostChannel::SetCurrent(std::move(channel));
        return *host;
    }
    // No host activity at all: the game is not running on Android.
    void UseNoHost() {
        host = nullptr;
        eng::HostChannel::SetCurrent(std::make_unique<eng::NoneHostChannel>());
    }

    // One frame with the given keys pressed at its start.
    void Frame(float dt = 0.02f) {
        eng::Input::BeginFrame(dt);
        world.Step(dt);
    }

    TempDir dataDir;
    eng::ScriptedHostChannel* host = nullptr;
    eng::World world;
    eng::LogCapture log;
};

}  // namespace testing_support
