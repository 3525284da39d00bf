/*
 * Checks clips made from raw samples, saved as WAV and loaded from disk, with both usable and
 * unusable input. The file tests share a fixture that gives each test a folder of its own and
 * removes it afterwards. Refused input must give an empty clip and exactly one logged error, which
 * the tests count through LogCapture. The log echo is shared by the whole process, so tests that
 * switch it off switch it on again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sndfile.h>
#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The process id and the test name together keep test runs going on at the same time out
        // of each other's folders.
        dir_ = fs::temp_directory_path() / ("audio-clip-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Log::SetEcho(true);
    }
    std::string PathOf(const std::string& file) const { return (dir_ / file).string(); }
    void WriteBytes(const std::string& file, const std::string& bytes) const {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before a test loads it.
        std::ofstream(PathOf(file), std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(AudioClipFiles, WavRoundTripKeepsLayoutAndSamples) {
    // Stereo with different content per side, so a channel swap would show.
    std::vector<float> samples;
    // 2205 frames at 22050 Hz make the 0.1 s checked below. The sides are interleaved, left first:
    // the left swings between -0.5 and 0.5, while the right stays between -0.25 and about -0.24.
    for (int i = 0; i < 2205; ++i) {
        samples.push_back(0.5f * std::sin(float(i) * 0.05f));
        samples.push_back(-0.25f + 0.0001f * float(i % 100));
    }
    auto clip = AudioClip::FromSamples("written", 22050, 2, samples);
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->SaveWav(PathOf("door.wav")));

    LogCapture log;
    auto loaded = AudioClip::LoadFile(PathOf("door.wav"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(loaded->name, "door");
    EXPECT_EQ(loaded->frequency(), 22050);
    EXPECT_EQ(loaded->channels(), 2);
    // samples() counts frames, one for both sides together, while data() holds 4410 floats.
    EXPECT_EQ(loaded->samples(), 2205);
    EXPECT_NEAR(loaded->length(), 0.1f, 1e-6f);
    ASSERT_EQ(loaded->data().size(), samples.size());
    // The tolerance of 0.0000625 is about two steps of a 16-bit sample, which leaves room for
    // rounding.
    for (size_t i = 0; i < samples.size(); ++i) ASSERT_NEAR(loaded->data()[i], samples[i], 1.0f / 16000) << i;
}

TEST_F(AudioClipFiles, OggVorbisDecodes) {
    const int rate = 44100, frames = rate / 2;
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        float v = 0.5f * std::sin(2 * 3.14159265f * 440 * float(i) / rate);
        samples.push_back(v);
        // Half the left side's level, so swapped or mixed sides would show: the RMS is about 0.354
        // on the left and 0.177 on the right, far more apart than the 0.02 allowed below.
        samples.push_back(0.5f * v);
    }
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(PathOf("wind.ogg").c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(f) << sf_strerror(nullptr);
    // This call counts frames, not floats: 22050 frames take all 44100 values.
    sf_writef_float(f, samples.data(), frames);
    // Closing finishes the file, so it has to come before the load.
    sf_close(f);

    auto clip = AudioClip::LoadFile(PathOf("wind.ogg"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "wind");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), rate);
    EXPECT_NEAR(clip->samples(), frames, 64);
    // Lossy, but the level of each side survives.
    EXPECT_NEAR(test::Rms(clip->data(), 0, 2), test::Rms(samples, 0, 2), 0.02f);
    EXPECT_NEAR(test::Rms(clip->data(), 1, 2), test::Rms(samples, 1, 2), 0.02f);
}

TEST_F(AudioClipFiles, BrokenFilesGiveOneErrorAndNoClip) {
    // A valid header with its data cut off, to make the truncated case real.
    auto good = AudioClip::FromSamples("x", 44100, 1, std::vector<float>(4410, 0.1f));
    ASSERT_TRUE(good->SaveWav(PathOf("whole.wav")));
    std::string whole;
    {
        std::ifstream in(PathOf("whole.wav"), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* file;
        std::string bytes;
        // False leaves the path as it is: nothing there for missing.wav, a folder for "directory".
        bool create;
    };
    const Case cases[] = {
        {"missing.wav", "", false},
        {"empty.wav", "", true},
        {"noise.wav", std::string(512, '\x5a'), true},
        {"header-only.wav", whole.substr(0, 44), true},
        {"riff-lies.wav", "RIFF\xff\xff\xff\x7fWAVEfmt \x10\x00\x00\x00garbage", true},
        {"directory", "", false},
    };
    fs::create_directories(dir_ / "directory");
    for (const auto& c : cases) {
        if (c.create) WriteBytes(c.file, c.bytes);
        // Started anew after the file is written, so the count covers this one load.
        LogCapture log;
        auto clip = AudioClip::LoadFile(PathOf(c.file));
        EXPECT_FALSE(clip) << c.file;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.file << ": " << log.Text();
        EXPECT_TRUE(log.Contains(c.file)) << log.Text();
    }
}

TEST(AudioClipSamples, UnusableLayoutsAreRefused) {
    // These tests have no fixture, so the echo is switched off and on by hand.
    Log::SetEcho(false);
    struct Case {
        int frequency, channels;
        size_t count;
    };
    // Nine values divide evenly by three, so that case is refused for its channel count alone.
    // Eleven values cannot fill whole stereo frames. The other cases have no channels or a
    // frequency that is zero, negative or far too high.
    const Case cases[] = {{44100, 0, 10}, {44100, 3, 9}, {0, 1, 10}, {-5, 1, 10}, {44100, 2, 11}, {10'000'000, 1, 4}};
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromSamples("bad", c.frequency, c.channels, std::vector<float>(c.count)));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    Log::SetEcho(true);
}

TEST(AudioClipSamples, NonNumbersAndOverloadsAreTamed) {
    auto clip = AudioClip::FromSamples("wild", 8000, 1, {NAN, INFINITY, 3.0f, -7.0f, 0.25f});
    ASSERT_TRUE(clip);
    // Values that are not finite become silence, so infinity gives 0 and not full level. Finite
    // ones are clamped to -1 and 1, and 0.25 passes unchanged.
    EXPECT_EQ(clip->data(), (std::vector<float>{0.0f, 0.0f, 1.0f, -1.0f, 0.25f}));
}

}  // namespace
