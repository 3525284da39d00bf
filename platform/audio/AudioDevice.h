#pragma once
// The one OpenAL Soft device of the process. Everything that touches OpenAL
// lives behind this class; the rest of the audio code speaks in voices.
//
// Modes:
//   Closed    nothing opened yet (the mixer opens the default device on first use)
//   Silent    no device could be opened, or silence was asked for: every call is
//             accepted and nothing is heard
//   Live      the system's default output (a sound card, or OpenAL's null
//             driver with ALSOFT_DRIVERS=null)
//   Loopback  ALC_SOFT_loopback: nothing is played, Render() mixes on demand so
//             tests can measure what a listener would hear
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/AppLifecycle.h"

#include "platform/core/Math.h"

namespace eng {

class AudioClip;

// What one playing voice should sound like right now, in game coordinates.
struct VoiceParams {
    float gain = 1.0f;        // everything but the master volume, already attenuated (0..4)
    float highs = 1.0f;       // 1: as recorded; lower dulls the highs (distance, walls)
    float pitch = 1.0f;
    bool loop = false;
    bool positional = false;  // false: played head-relative at the listener
    Vec3 position{0, 0, 0};
};

class AudioDevice {
public:
    enum class Mode { Closed, Silent, Live, Loopback };
    using Voice = std::uint32_t;  // 0 means "no voice"

    static AudioDevice& Instance();

    // Opens the default output. When none can be opened the device turns
    // Silent and writes one console warning for the whole process.
    bool Open();
    // Opens a loopback device mixing stereo floats at the given rate.
    bool OpenLoopback(int frequency = 48000);
    void OpenSilent();
    void Close();
    // Opens the default output if nothing was opened yet.
    void EnsureOpen();

    Mode mode() const { return mode_; }
    bool audible() const { return mode_ == Mode::Live || mode_ == Mode::Loopback; }
    const std::string& deviceName() const { return deviceName_; }
    int frequency() const { return frequency_; }
    // Changes whenever the device is opened or closed; voices from an older
    // generation are gone.
    std::uint32_t generation() const { return generation_; }

    // Loopback only: mixes `frames` frames and returns them as interleaved
    // stereo floats (left, right). Empty in any other mode.
    std::vector<float> Render(int frames);

    // Voices. Starting returns 0 when the device is not audible or out of
    // voices; every other call ignores 0 and stale voices.
    Voice StartVoice(const AudioClip& clip, const VoiceParams& params, float offsetSeconds);
    void UpdateVoice(Voice voice, const VoiceParams& params);
    void SetVoiceOffset(Voice voice, float offsetSeconds);
    void PauseVoice(Voice voice);
    void ResumeVoice(Voice voice);
    void StopVoice(Voice voice);

    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);
    void SetMasterGain(float gain);

    // While the application is in the background nothing is heard; voices
    // keep their places and go on when it comes back. Follows AppLifecycle.
    void SetSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Called when a clip dies: drops its uploaded buffer. Safe at any time,
    // also while the process exits.
    static void ForgetClip(std::uint64_t serial);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice();
    struct Impl;
    Impl* impl_;
    Mode mode_ = Mode::Closed;
    std::string deviceName_;
    int frequency_ = 0;
    std::uint32_t generation_ = 1;
    float masterGain_ = 1.0f;
    bool warnedNoDevice_ = false;
    bool suspended_ = false;
    AppLifecycle::Subscription lifecycle_;

    float AudibleGain() const { return suspended_ ? 0.0f : masterGain_; }
};

}  // namespace eng
