/*
 * Plays sounds through the real mixer and device, renders the output into memory and judges it by
 * level, channel balance or brightness. The mixer and the device are process-wide singletons, so
 * the fixture resets and closes them around its tests, and the device-mode tests at the end do
 * their own setup. Sound moves on by Render and the mixer's own clock by Advance, which is why
 * some tests call both. Most checks compare two measurements of the same clip, so the absolute
 * gain of the output path drops out.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundGenerator.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

using namespace eng;

namespace {

// The loopback device and the sine tone share this rate, so kRate / 50 frames are 20 ms and kRate
// / 10 are 100 ms.
constexpr int kRate = 48000;

// Renders the mix into memory through ALC_SOFT_loopback and measures it.
class Loopback : public ::testing::Test {
protected:
    // A skip raised here keeps the test body from running, but TearDown still runs, so it must
    // cope with a device that did not open.
    void SetUp() override {
        mixer.Reset();
        if (!AudioDevice::Instance().OpenLoopback(kRate)) GTEST_SKIP() << "no loopback device in this OpenAL";
        // Listener at the origin, looking along +Z with +Y up. The positions in the tests below
        // are chosen against this pose.
        mixer.SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    }
    void TearDown() override {
        mixer.Reset();
        AudioDevice::Instance().Close();
    }
    // Level of the next tenth of a second, after a short settle so that
    // OpenAL's click-free ramps are over.
    float Level(int channel = -1) {
        // The first 20 ms are rendered and thrown away. Each call therefore uses up 120 ms of the
        // 3 s tone, which limits how many measurements fit in before the tone runs out.
        AudioDevice::Instance().Render(kRate / 50);
        auto out = AudioDevice::Instance().Render(kRate / 10);
        if (channel < 0) return test::Rms(out);
        // The output is interleaved stereo: starting at the channel's index and stepping by 2
        // picks out left (0) or right (1). The default of -1 measures both together.
        return test::Rms(out, size_t(channel), 2);
    }
    AudioMixer::SourceId Source(AudioSourceSettings s) {
        auto id = mixer.CreateSource();
        mixer.Configure(id, s);
        return id;
    }
    AudioMixer& mixer = AudioMixer::Instance();
    std::shared_ptr<AudioClip> tone = test::Sine("tone", 3.0f, 440, kRate, 0.5f);
};

TEST_F(Loopback, PlayingIsHeardAndStoppedIsSilent) {
    // Measured before anything plays, to show that the output starts from silence. The checks
    // after a pause or stop allow a little more.
    EXPECT_LT(Level(), 1e-6f);
    auto src = Source({});
    mixer.Play(src, tone);
    float playing = Level();
    EXPECT_GT(playing, 0.1f);
    mixer.Pause(src);
    EXPECT_LT(Level(), 1e-4f);
    mixer.UnPause(src);
    EXPECT_GT(Level(), 0.1f);
    mixer.Stop(src);
    EXPECT_LT(Level(), 1e-4f);

    AudioSourceSettings muted;
    muted.mute = true;
    auto quiet = Source(muted);
    mixer.Play(quiet, tone);
    EXPECT_LT(Level(), 1e-4f);
    EXPECT_TRUE(mixer.IsPlaying(quiet));  // muted still runs, it is just not heard
}

TEST_F(Loopback, TheBackgroundSilencesEverythingAndTheReturnGoesOn) {
    auto src = Source({});
    mixer.Play(src, tone);
    // Starting below full volume lets the later change to 0.5 show up as a ratio that neither full
    // volume nor the old volume would give.
    mixer.SetMasterVolume(0.8f);
    const float before = Level();
    AppLifecycle::EnterBackground();
    // A non-fatal check, so that a failure still reaches EnterForeground and later tests do not
    // start in the background.
    EXPECT_TRUE(AudioDevice::Instance().suspended());
    EXPECT_LT(Level(), 1e-4f);
    // Setting a volume must not lift the silence; the new value may only be heard after the
    // return.
    mixer.SetMasterVolume(0.5f);  // the options menu may still change it meanwhile
    EXPECT_LT(Level(), 1e-4f);
    EXPECT_TRUE(mixer.IsPlaying(src)) << "voices keep their places";
    AppLifecycle::EnterForeground();
    EXPECT_FALSE(AudioDevice::Instance().suspended());
    // 0.5 / 0.8 is 0.625. A return to the old volume would give 1.0 and fail.
    EXPECT_NEAR(Level() / before, 0.5f / 0.8f, 0.05f) << "back at the volume set meanwhile";
    mixer.SetMasterVolume(1.0f);
    mixer.Stop(src);
}

TEST_F(Loopback, MasterAndSourceVolumeScaleTheLevel) {
    auto src = Source({});
    mixer.Play(src, tone);
    // The reference for every ratio below, taken with master and source at their starting volumes.
    float full = Level();
    mixer.SetMasterVolume(0.5f);
    EXPECT_NEAR(Level() / full, 0.5f, 0.03f);
    mixer.SetMasterVolume(0.0f);
    EXPECT_LT(Level(), 1e-4f);
    mixer.SetMasterVolume(1.0f);
    AudioSourceSettings s;
    s.volume = 0.25f;
    mixer.Configure(src, s);
    EXPECT_NEAR(Level() / full, 0.25f, 0.03f);
    mixer.Stop(src);
    // 0.25 from the source times 2.0 from the call gives 0.5 of the full level.
    mixer.PlayOneShot(src, tone, 2.0f);  // the source's volume times the one-shot's scale
    EXPECT_NEAR(Level() / full, 0.5f, 0.03f);
    mixer.Stop(src);
    s.volume = 1.0f;
    mixer.Configure(src, s);
    // The clip peaks at 0.5, so a gain of 1.5 asks for peaks of 0.75, still below full scale.
    mixer.PlayOneShot(src, tone, 1.5f);  // louder than the source itself
    EXPECT_NEAR(Level() / full, 1.5f, 0.08f);
}

TEST_F(Loopback, FarAwaySoundsAreQuieterAndComeFromTheirSide) {
    AudioSourceSettings near;
    near.spatialBlend = 1;
    // Half a unit away lies inside the minimum distance, so this is the level without fall-off.
    near.position = {0, 0, 0.5f};
    auto src = Source(near);
    mixer.Play(src, tone);
    float close = Level();
    AudioSourceSettings far = near;
    far.position = {0, 0, 20};
    mixer.Configure(src, far);
    float distant = Level();
    EXPECT_GT(distant, 0.0f);
    // Past the minimum the gain is minimum / distance, here 1 / 20 = 0.05.
    EXPECT_NEAR(distant / close, 1.0f / 20.0f, 0.01f);

    // Moving the listener changes the attenuation as well.
    mixer.SetListener({0, 0, 19.5f}, {0, 0, 1}, {0, 1, 0});
    // A step of zero seconds lets the mixer take in the new listener position without adding
    // playing time. The source at 20 is now 0.5 away from the listener at 19.5, as at the start.
    mixer.Advance(0.0f);
    EXPECT_NEAR(Level() / close, 1.0f, 0.05f);

    // The game's +X is the listener's right.
    mixer.SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AudioSourceSettings right = near;
    right.position = {3, 0, 0};
    // At distance 3 with a minimum of 5 there is no fall-off, which leaves a strong signal whose
    // channels differ by direction.
    right.minDistance = 5;
    mixer.Configure(src, right);
    float l = Level(0), r = Level(1);
    EXPECT_GT(r, 2 * l);
    // Turning round puts it on the left.
    mixer.SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    l = Level(0);
    r = Level(1);
    EXPECT_GT(l, 2 * r);
}

// Relative loudness of the highs: the level of the sample-to-sample change
// over the level itself.
float Brightness(const std::vector<float>& stereo) {
    // Samples alternate left and right, so i - 2 is the previous sample of the same channel. For
    // one sine the result is about 2 sin(pi f / rate): 0.026 at 200 Hz and 0.88 at 7000 Hz.
    // Silence would give 0 / 0, so the input has to contain sound.
    double d = 0, e = 0;
    for (size_t i = 2; i < stereo.size(); ++i) {
        d += double(stereo[i] - stereo[i - 2]) * (stereo[i] - stereo[i - 2]);
        e += double(stereo[i]) * stereo[i];
    }
    return float(std::sqrt(d / e));
}

TEST_F(Loopback, DistantSoundsLoseTheirHighs) {
    // The clip is mono, so kRate * 2 samples are two seconds, not two channels. It mixes a low and
    // a high tone of equal strength; losing the high one pulls the brightness down.
    std::vector<float> mix(size_t(kRate) * 2);
    for (size_t i = 0; i < mix.size(); ++i) {
        float t = float(i) / kRate;
        mix[i] = 0.3f * std::sin(2 * 3.14159265f * 200 * t) + 0.3f * std::sin(2 * 3.14159265f * 7000 * t);
    }
    auto clip = AudioClip::FromSamples("bright", kRate, 1, mix);
    AudioSourceSettings s;
    s.spatialBlend = 1;
    s.position = {0, 0, 1};
    s.loop = true;
    auto src = Source(s);
    mixer.Play(src, clip);
    auto measure = [&] {
        AudioDevice::Instance().Render(kRate / 50);
        return Brightness(AudioDevice::Instance().Render(kRate / 10));
    };
    float near = measure();
    s.position = {0, 0, 60};
    mixer.Configure(src, s);
    float far = measure();
    // Brightness is a ratio, so the lower volume at distance 60 cancels out and only a change of
    // tone colour can lower it.
    EXPECT_LT(far, 0.7f * near);
    // A flat (2D) sound keeps its colour wherever it is.
    s.spatialBlend = 0;
    mixer.Configure(src, s);
    EXPECT_NEAR(measure(), near, 0.05f * near);
}

TEST_F(Loopback, SoundAtAPointAndAGeneratedClip) {
    auto step = SoundGenerator::Generate("gen:test_step");
    ASSERT_TRUE(step);
    mixer.PlayClipAtPoint(step, {0, 0, 1}, 1.0f);
    // A quarter of a second covers the whole step. Its peak is measured rather than its average,
    // because the sound decays quickly.
    auto out = AudioDevice::Instance().Render(kRate / 4);
    EXPECT_GT(test::Peak(out), 0.1f);
    // Goes just past the clip's end on the mixer's clock, after which the voice made for this one
    // sound must be gone.
    mixer.Advance(step->length() + 0.01f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_LT(Level(), 1e-4f);
}

TEST_F(Loopback, ReopeningTheDeviceKeepsSoundsGoing) {
    auto src = Source({});
    AudioSourceSettings s;
    s.loop = true;
    mixer.Configure(src, s);
    mixer.Play(src, tone);
    ASSERT_GT(Level(), 0.1f);
    // Opened again without a Close in between, while the looping voice is still active.
    ASSERT_TRUE(AudioDevice::Instance().OpenLoopback(kRate));
    // Gives the mixer one step on the reopened device before the voice is checked and measured.
    mixer.Advance(0.01f);
    EXPECT_TRUE(mixer.IsPlaying(src));
    EXPECT_GT(Level(), 0.1f);
}

TEST(AudioDeviceModes, SilentAndNullDevicesAcceptEverything) {
    auto& device = AudioDevice::Instance();
    auto& mixer = AudioMixer::Instance();
    mixer.Reset();
    device.OpenSilent();
    EXPECT_FALSE(device.audible());
    EXPECT_TRUE(device.Render(128).empty());
    auto src = mixer.CreateSource();
    mixer.Play(src, test::Sine("tone", 0.1f));
    EXPECT_TRUE(mixer.IsPlaying(src));
    // Without a device nothing is rendered, yet 0.2 s of Advance still carries the 0.1 s clip to
    // its end.
    mixer.Advance(0.2f);
    EXPECT_FALSE(mixer.IsPlaying(src));

    // With ALSOFT_DRIVERS=null (as the tests run) the default device opens
    // and plays into nothing; without any device it turns silent with one warning.
    Log::SetEcho(false);
    LogCapture log;
    device.Close();
    bool opened = device.Open();
    if (opened) {
        EXPECT_EQ(device.mode(), AudioDevice::Mode::Live);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    } else {
        EXPECT_EQ(device.mode(), AudioDevice::Mode::Silent);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    // The source was created under the silent device and must stay usable after the change of
    // device.
    mixer.Play(src, test::Sine("tone", 0.1f));
    EXPECT_TRUE(mixer.IsPlaying(src));
    mixer.Reset();
    device.Close();
    Log::SetEcho(true);
}

// Run in a fresh process: OpenAL picks its drivers once, when first used.
TEST(AudioDeviceModesDeathTest, NoDeviceAtAllMeansSilenceAndOneWarning) {
    // The threadsafe style starts the test program again for the child instead of just forking, so
    // no OpenAL state from earlier tests is carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Checks made in the child do not reach the parent's results, so they are gathered into one
    // bool and returned as the exit code. _Exit leaves at once, without running static
    // destructors.
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            Log::SetEcho(false);
            LogCapture log;
            auto& device = AudioDevice::Instance();
            bool opened = device.Open();
            device.Open();  // asking again does not warn again
            auto& mixer = AudioMixer::Instance();
            auto src = mixer.CreateSource();
            mixer.Play(src, test::Sine("tone", 0.1f));
            bool playing = mixer.IsPlaying(src);
            mixer.Advance(0.2f);
            bool ok = !opened && device.mode() == AudioDevice::Mode::Silent && log.Count(LogLevel::Warning) == 1 &&
                      log.Contains("without sound") && playing && !mixer.IsPlaying(src);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
