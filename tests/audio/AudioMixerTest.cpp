/*
 * Checks what the mixer reports about its sources and voices: whether they play, where they are in
 * the clip, how many voices exist and what was logged. The device is opened silent, so time passes
 * only when a test calls Advance, usually through Run. The mixer, the device and the play log are
 * shared by the whole process, so the fixture puts them into a known state before each of its
 * tests. The attenuation tests at the end call static functions and need no fixture.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

using namespace eng;

namespace {

// The mixer's bookkeeping with no sound device at all: what a headless run sees.
class SilentMixer : public ::testing::Test {
protected:
    // The log is cleared as well, because tests count its entries from zero.
    void SetUp() override {
        AudioDevice::Instance().OpenSilent();
        mixer.Reset();
        AudioLog::Clear();
    }
    void TearDown() override {
        mixer.Reset();
        AudioDevice::Instance().Close();
    }
    // The name is what the play log reports as the source. Configure takes a whole settings
    // object, so tests that change one field later start from a copy of the current settings.
    AudioMixer::SourceId Source(const std::string& name, Vec3 at = {0, 0, 0}) {
        auto id = mixer.CreateSource();
        AudioSourceSettings s;
        s.name = name;
        s.position = at;
        mixer.Configure(id, s);
        return id;
    }
    // Advances in steps like a game's frames. The small margin keeps rounding in the summed t from
    // adding a step: 0.5 s is 25 steps of 0.02, not 26. A length that is no multiple of the step
    // is rounded up.
    void Run(float seconds, float step = 0.02f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) mixer.Advance(step);
    }
    AudioMixer& mixer = AudioMixer::Instance();
};

TEST_F(SilentMixer, PlayRunsForTheClipsLengthScaledByPitch) {
    auto clip = test::Sine("tone", 1.0f);
    auto src = Source("radio");
    mixer.Play(src, clip);
    EXPECT_TRUE(mixer.IsPlaying(src));
    Run(0.5f);
    EXPECT_NEAR(mixer.Time(src), 0.5f, 1e-3f);
    // 0.5 + 0.52 = 1.02 s, just past the 1 s clip. At its end the position goes back to 0 and the
    // voice is released.
    Run(0.52f);
    EXPECT_FALSE(mixer.IsPlaying(src));
    EXPECT_EQ(mixer.Time(src), 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);

    // Copied from the source so that its name and position survive the Configure below.
    AudioSourceSettings fast = *mixer.Settings(src);
    fast.pitch = 2.0f;
    mixer.Configure(src, fast);
    mixer.Play(src, clip);
    // At pitch 2 the position moves twice as fast: 0.3 s of time is 0.6 s of clip, and a further
    // 0.22 s reaches 1.04, past the end.
    Run(0.3f);
    EXPECT_NEAR(mixer.Time(src), 0.6f, 1e-3f);
    Run(0.22f);
    EXPECT_FALSE(mixer.IsPlaying(src));
}

TEST_F(SilentMixer, LoopingWrapsAndStopEndsEverything) {
    auto clip = test::Sine("hum", 0.5f);
    auto src = Source("generator");
    AudioSourceSettings s = *mixer.Settings(src);
    s.loop = true;
    mixer.Configure(src, s);
    mixer.Play(src, clip);
    // Five seconds long, so it is still sounding when Stop is called; Stop must end it together
    // with the loop.
    mixer.PlayOneShot(src, test::Sine("spark", 5.0f));
    Run(1.3f);
    EXPECT_TRUE(mixer.IsPlaying(src));
    // 1.3 s in a 0.5 s loop is two full rounds plus 0.3 s.
    EXPECT_NEAR(mixer.Time(src), 0.3f, 1e-3f);
    mixer.Stop(src);
    EXPECT_FALSE(mixer.IsPlaying(src));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(SilentMixer, PauseHoldsTimeAndUnPauseGoesOn) {
    auto src = Source("music box");
    mixer.Play(src, test::Sine("tune", 2.0f));
    Run(0.4f);
    mixer.Pause(src);
    EXPECT_FALSE(mixer.IsPlaying(src));
    EXPECT_TRUE(mixer.IsPaused(src));
    // Longer than the 2 s clip: if time ran on during the pause, the sound would be over by now.
    Run(5.0f);
    EXPECT_NEAR(mixer.Time(src), 0.4f, 1e-3f);
    mixer.UnPause(src);
    EXPECT_TRUE(mixer.IsPlaying(src));
    // Continues from the held position: 0.4 + 0.2 = 0.6.
    Run(0.2f);
    EXPECT_NEAR(mixer.Time(src), 0.6f, 1e-3f);
}

TEST_F(SilentMixer, TimeSetBeforePlayIsWhereItStarts) {
    auto src = Source("tape");
    // The position is set while nothing plays, and Play must keep it instead of starting from 0.
    mixer.SetTime(src, 0.75f);
    mixer.Play(src, test::Sine("speech", 1.0f));
    EXPECT_NEAR(mixer.Time(src), 0.75f, 1e-6f);
    // 0.75 + 0.3 = 1.05, past the end of the 1 s clip.
    Run(0.3f);
    EXPECT_FALSE(mixer.IsPlaying(src));
    // The errors below are provoked on purpose, so echoing is switched off meanwhile. The switch
    // is process-wide and has to be turned on again.
    Log::SetEcho(false);
    LogCapture log;
    mixer.SetTime(src, NAN);
    mixer.SetTime(src, -1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    Log::SetEcho(true);
}

TEST_F(SilentMixer, OneShotsCountAsPlayingUntilTheyEnd) {
    // A ladder sound must not restart while the last one still plays.
    auto src = Source("player");
    auto step = test::Sine("step", 0.3f);
    mixer.PlayOneShot(src, step, 0.5f);
    // The second one-shot joins the first instead of replacing it, hence two voices for one
    // source.
    mixer.PlayOneShot(src, step, 0.5f);
    EXPECT_TRUE(mixer.IsPlaying(src));
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    Run(0.32f);
    EXPECT_FALSE(mixer.IsPlaying(src));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(SilentMixer, SoundsAtAPointAreCleanedUpAndDestroyedSourcesFallSilent) {
    mixer.PlayClipAtPoint(test::Sine("glass", 0.5f), {3, 0, 4}, 0.8f);
    auto src = Source("monster");
    mixer.PlayOneShot(src, test::Sine("roar", 10.0f));
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    // Long enough for the 0.5 s glass to end, while the 10 s roar goes on.
    Run(0.52f);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    // Destroying the source takes its running one-shot with it. The id is kept and used again
    // below, as a caller holding an old id might do.
    mixer.DestroySource(src);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_FALSE(mixer.IsPlaying(src));
    // A dead source is ignored, not a crash.
    mixer.Play(src, test::Sine("late", 1.0f));
    mixer.PlayOneShot(src, test::Sine("late", 1.0f));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(SilentMixer, TheLogRecordsWhatWasAskedFor) {
    // The clock is set by hand, and entries are stamped with its value at the moment of the call,
    // so no Advance is needed here.
    mixer.SetClock(12.5f);
    auto src = Source("Player", {1, 2, 3});
    AudioSourceSettings s = *mixer.Settings(src);
    s.volume = 0.4f;
    s.spatialBlend = 1.0f;
    mixer.Configure(src, s);
    auto wood = test::Sine("gen:footstep_wood", 0.2f);
    auto metal = test::Sine("gen:footstep_metal", 0.2f);
    mixer.PlayOneShot(src, wood, 0.5f);
    mixer.SetClock(13.0f);
    mixer.PlayOneShot(src, metal, 1.0f);
    mixer.PlayClipAtPoint(test::Sine("gen:door_open", 0.2f), {5, 0, -2}, 0.75f);
    mixer.Play(src, wood);

    ASSERT_EQ(AudioLog::Entries().size(), 4u);
    const auto& first = AudioLog::Entries()[0];
    EXPECT_EQ(first.clip, "gen:footstep_wood");
    // The source's 0.4 times the one-shot's 0.5.
    EXPECT_FLOAT_EQ(first.volume, 0.2f);
    EXPECT_EQ(first.position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(first.time, 12.5f);
    EXPECT_EQ(first.kind, AudioPlayKind::OneShot);
    EXPECT_EQ(first.source, "Player");
    EXPECT_EQ(AudioLog::Entries()[1].clip, "gen:footstep_metal");
    EXPECT_FLOAT_EQ(AudioLog::Entries()[1].time, 13.0f);
    const auto& door = AudioLog::Entries()[2];
    EXPECT_EQ(door.kind, AudioPlayKind::AtPoint);
    EXPECT_EQ(door.position, Vec3(5, 0, -2));
    EXPECT_FLOAT_EQ(door.volume, 0.75f);
    // A sound at a point belongs to no source, so the name stays empty.
    EXPECT_EQ(door.source, "");
    EXPECT_EQ(AudioLog::Last()->kind, AudioPlayKind::Play);
    // Matches part of the clip name: wood, metal and wood again make 3, and the door is not
    // counted.
    EXPECT_EQ(AudioLog::Count("footstep"), 3);
    EXPECT_EQ(AudioLog::Matching("metal").size(), 1u);

    // Shrinking drops the oldest entries at once and leaves the door and the last Play. The entry
    // behind the reference first is gone after this, so it must not be read below.
    AudioLog::SetCapacity(2);
    EXPECT_EQ(AudioLog::Entries().size(), 2u);
    EXPECT_EQ(AudioLog::Entries().front().clip, "gen:door_open");
    // The capacity outlasts the test, so a large one is set again for those that follow.
    AudioLog::SetCapacity(4096);
}

TEST_F(SilentMixer, MissingClipsAndBadVolumes) {
    Log::SetEcho(false);
    auto src = Source("speaker");
    LogCapture log;
    mixer.Play(src, nullptr);  // an unset clip is simply nothing to play
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    mixer.PlayOneShot(src, nullptr);
    mixer.PlayClipAtPoint(nullptr, {0, 0, 0});
    // One error from each of the two calls above. Unlike Play, they are given their clip directly,
    // and a missing one is reported.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_TRUE(AudioLog::Entries().empty());

    mixer.SetMasterVolume(0.3f);
    // NaN is refused with an error and the old 0.3 stays, whereas finite values out of range are
    // clamped to 0 or 1.
    mixer.SetMasterVolume(NAN);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    mixer.SetMasterVolume(7.0f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1.0f);
    mixer.SetMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.0f);
    Log::SetEcho(true);
}

// The arguments are blend, distance and minimum. At distance 26 with a minimum of 1 the sound is
// 25 past its minimum, where half is left. A NaN distance leaves the sound undulled here, while
// Attenuation silences it.
TEST(AudioMixerAttenuation, AirDullsOnlyPlacedSoundsPastTheirMinimum) {
    EXPECT_FLOAT_EQ(AudioMixer::AirAbsorption(1, 0.5f, 1), 1.0f);
    EXPECT_FLOAT_EQ(AudioMixer::AirAbsorption(1, 26, 1), 0.5f);
    EXPECT_LT(AudioMixer::AirAbsorption(1, 100, 1), AudioMixer::AirAbsorption(1, 50, 1));
    EXPECT_FLOAT_EQ(AudioMixer::AirAbsorption(0, 100, 1), 1.0f);
    EXPECT_FLOAT_EQ(AudioMixer::AirAbsorption(1, NAN, 1), 1.0f);
}

// The expected values follow from clamping the distance to the range min to max, taking min /
// distance, and blending that with 1 by the blend factor. For blend 0.5 at distance 4: 0.5 * 1 +
// 0.5 * 0.25 = 0.625.
TEST(AudioMixerAttenuation, FallsOffWithDistanceAndBlendsWithFlat) {
    struct Case {
        float blend, distance, min, max, expected;
    };
    const Case cases[] = {
        {1.0f, 0.5f, 1, 500, 1.0f},      // inside the minimum distance: full
        {1.0f, 4.0f, 1, 500, 0.25f},     // min / distance
        {1.0f, 1000.0f, 1, 10, 0.1f},    // no further fall-off past the maximum
        {0.0f, 1000.0f, 1, 500, 1.0f},   // flat sounds ignore distance
        {0.5f, 4.0f, 1, 500, 0.625f},    // halfway between flat and placed
        {1.0f, 8.0f, 2, 1, 1.0f},        // a maximum below the minimum acts as the minimum
        {1.0f, NAN, 1, 500, 0.0f},       // a broken position is not heard
        {NAN, 4.0f, 1, 500, 1.0f},       // a broken blend reads as flat
    };
    for (const auto& c : cases) {
        // The row's inputs are added to the message, since the line number alone would not tell
        // which case failed.
        EXPECT_NEAR(AudioMixer::Attenuation(c.blend, c.distance, c.min, c.max), c.expected, 1e-5f)
            << c.blend << " " << c.distance << " " << c.min << " " << c.max;
    }
}

}  // namespace
