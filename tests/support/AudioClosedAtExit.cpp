// Linked into every test executable that can open the sound device.
// LeakSanitizer's exit check stops every thread of the process and can crash
// on one that a library is still tearing down; OpenAL Soft keeps two (the
// mixer and its event thread) while a device is open. Closing the device when
// the tests are over joins both well before main returns, instead of leaving
// them to the device's static destructor in the middle of the exit handlers.
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"

namespace {

class AudioClosedAtExit : public ::testing::Environment {
public:
    void TearDown() override { eng::AudioDevice::Instance().Close(); }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new AudioClosedAtExit);

}  // namespace
