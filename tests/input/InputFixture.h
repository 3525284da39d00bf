#pragma once
// Every input test starts from the start-up state of the process-wide input
// and with a quiet console.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace eng::test {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    static constexpr float kDt = 0.02f;
    static void Frame(float dt = kDt) { Input::BeginFrame(dt); }

    LogCapture log;
};

}  // namespace eng::test
