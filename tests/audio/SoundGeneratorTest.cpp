// Generated sounds by name: the registry, seeds and variants, loudness, and
// the names no recipe answers to. The recipes here are the test's own.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundGenerator.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Log.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/OwnDataFolder.h"

using namespace eng;

namespace {

// The recipes draw random numbers, so equal samples show that the seed is the same each time a
// name is asked for. The comparison is exact, with no tolerance.
TEST(SoundGenerator, SameNameSameSamplesAndVariantsDiffer) {
    for (const char* name : {"gen:test_step", "gen:test_bed"}) {
        auto a = SoundGenerator::Generate(name);
        auto b = SoundGenerator::Generate(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(a->name, name);
        EXPECT_EQ(a->data(), b->data()) << name;
    }
    // Variants are tried on test_step because its recipe draws both its pitch and its noise.
    // test_tone multiplies its noise by 0, so a different seed would not change its samples.
    auto v2 = SoundGenerator::Generate("gen:test_step:2");
    auto v2again = SoundGenerator::Generate("gen:test_step:2");
    auto v3 = SoundGenerator::Generate("gen:test_step:3");
    ASSERT_TRUE(v2 && v2again && v3);
    EXPECT_EQ(v2->name, "gen:test_step:2");
    EXPECT_EQ(v2->data(), v2again->data());
    EXPECT_NE(v2->data(), v3->data());
    EXPECT_NE(v2->data(), SoundGenerator::Generate("gen:test_step")->data());
}

TEST(SoundGenerator, EachRecipeComesOutAtItsRegisteredLoudnessAndChannels) {
    auto step = SoundGenerator::Generate("gen:test_step");
    auto tone = SoundGenerator::Generate("gen:test_tone");
    auto bed = SoundGenerator::Generate("gen:test_bed");
    ASSERT_TRUE(step && tone && bed);
    // Loudness takes the strongest 50 ms, and the targets are the levels given at registration.
    // The raw test_tone recipe measures about -5 dB, so -16 shows that the level was applied
    // afterwards.
    EXPECT_NEAR(test::Loudness(*step), -11.0f, 1.0f);
    EXPECT_NEAR(test::Loudness(*tone), -16.0f, 1.0f);
    EXPECT_EQ(step->channels(), 1);
    EXPECT_EQ(bed->channels(), 2);
    EXPECT_EQ(step->frequency(), 44100);
    const auto names = SoundGenerator::Names();
    for (const char* n : {"gen:test_step", "gen:test_tone", "gen:test_bed"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(SoundGenerator, ANameIsRegisteredOnce) {
    Log::SetEcho(false);
    LogCapture log;
    const auto before = SoundGenerator::Generate("gen:test_tone");
    // Offers test_step's recipe under the name test_tone, which is taken. The refusal is reported
    // both by the return value and by one error in the log.
    EXPECT_FALSE(synth::SoundRecipes::Register({{"test_tone", synth::SoundRecipes::Find("test_step")->recipe, -3}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(SoundGenerator::Generate("gen:test_tone")->data(), before->data()) << "the first recipe stays";
    Log::SetEcho(true);
}

TEST(SoundGenerator, UnknownNamesGiveOneErrorAndNoClip) {
    Log::SetEcho(false);
    // In order: no recipe name, an unknown one, an empty variant, one that is not a number, a
    // negative one, a missing prefix, and wrong letter case.
    for (const char* name : {"gen:", "gen:nothing", "gen:test_step:", "gen:test_step:x",
                             "gen:test_step:-1", "test_step", "gen:TEST_STEP"}) {
        // Created anew for each name, so that every count starts from zero.
        LogCapture log;
        EXPECT_FALSE(SoundGenerator::Generate(name)) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    }
    Log::SetEcho(true);
}

TEST(SoundGenerator, SamplesAreMadeOnFirstUseOnceWhoeverAsksFirst) {
    // Its samples are made right here for comparison. The clips in the loop start without samples
    // all the same, because Generate returns a new clip for each call.
    auto eager = SoundGenerator::Generate("gen:test_bed");
    const std::vector<float> expected = eager->data();
    // Repeated because the two threads may meet in a different order each time.
    for (int round = 0; round < 4; ++round) {
        auto clip = SoundGenerator::Generate("gen:test_bed");
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->samplesMade()) << "nobody has asked yet";
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_FALSE(clip->samplesMade()) << "the rate is known without the samples";
        // Two threads ask at once (the mixer and the game): made once, both see it whole.
        std::vector<float> seen;
        // Written by the other thread and read only after join, so seen needs no lock. Nothing
        // between the start and the join may return early: destroying a thread that was not joined
        // ends the program.
        std::thread other([&] { seen = clip->data(); });
        EXPECT_EQ(clip->channels(), 2);
        other.join();
        EXPECT_TRUE(clip->samplesMade());
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(clip->data(), expected);
        // The bed is stereo with interleaved samples, so half the sample count is the number of
        // frames.
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(expected.size() / 2) / 44100.0f);
    }
}

TEST(SoundGenerator, ARecipeWithAnUnusableLayoutGivesASilentClipAndOneError) {
    // A static local registers once even if the test is repeated in the same process; a second
    // attempt would be refused because the name is taken. The recipe returns 300 samples in 3
    // channels.
    static const bool registered = synth::SoundRecipes::Register(
        {{"test_three_channels", [](synth::Rng&) { return synth::Generated{3, synth::Buffer(300, 0.1f)}; }, -12}});
    ASSERT_TRUE(registered);
    Log::SetEcho(false);
    LogCapture log;
    auto clip = SoundGenerator::Generate("gen:test_three_channels");
    ASSERT_TRUE(clip) << "known when it is first played, not when it is named";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The first call that needs the samples runs the recipe and logs the error. The calls after it
    // see the silent mono clip and log nothing more.
    EXPECT_EQ(clip->samples(), 0);
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("test_three_channels"));
    Log::SetEcho(true);
}

// A recipe that counts how often it is made, to tell a made sound from a kept one.
std::atomic<int> g_made{0};
// The noise depends on the seed, so variants of this sound differ from one another.
synth::Generated Counted(synth::Rng& rng) {
    // Atomic because samples are made on whichever thread first asks for them.
    ++g_made;
    synth::Buffer b(4410);
    for (float& s : b) s = 0.5f * rng.Bipolar();
    return {1, std::move(b)};
}
// Registered during static initialisation, before any test runs. The variable exists only for that
// side effect.
[[maybe_unused]] const bool kCounted = synth::SoundRecipes::Register({{"test_counted", Counted, -12}});

// The name loses its gen: prefix and the variant follows a dash: gen:test_counted:4 is kept as
// test_counted-4.pcm. The data path is read at each call, so call this only once the test's own
// folder is in place.
std::filesystem::path KeptFile(const std::string& file) {
    return Application::DataPath() / "cache" / "sounds" / file;
}

TEST(SoundGenerator, AMadeSoundIsKeptInTheDataFolderAndReadBackTheSame) {
    // The counts below rely on starting with no kept file for these variants.
    test::OwnDataFolder folder("sound-cache");
    const int before = g_made;
    // It is data() that runs the recipe; naming the sound alone would leave the counter unchanged.
    // The samples are copied, since the clip is gone after this statement.
    const std::vector<float> made = SoundGenerator::Generate("gen:test_counted:4")->data();
    EXPECT_EQ(g_made, before + 1);
    ASSERT_TRUE(std::filesystem::exists(KeptFile("test_counted-4.pcm")));
    // A new clip for the same name: the unchanged counter shows that its samples came from the
    // file and not from the recipe.
    const std::vector<float> kept = SoundGenerator::Generate("gen:test_counted:4")->data();
    EXPECT_EQ(g_made, before + 1) << "the second start reads what the first made";
    EXPECT_EQ(kept, made);
    // Another variant is its own file.
    EXPECT_NE(SoundGenerator::Generate("gen:test_counted:5")->data(), made);
    EXPECT_EQ(g_made, before + 2);
}

TEST(SoundGenerator, ADamagedKeptSoundIsMadeAgainWithOneWarning) {
    test::OwnDataFolder folder("sound-cache-damaged");
    const std::vector<float> made = SoundGenerator::Generate("gen:test_counted")->data();
    const auto file = KeptFile("test_counted.pcm");
    // Taken once from the whole file. It stays right for each damage, because every round ends
    // with the file written whole again.
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        // A plain function pointer, which only lambdas without captures convert to, so path and
        // size are passed in as arguments.
        void (*apply)(const std::filesystem::path&, std::uintmax_t);
    };
    const Damage damages[] = {
        {"cut short", [](const std::filesystem::path& f, std::uintmax_t n) { std::filesystem::resize_file(f, n / 2); }},
        {"a flipped byte",
         [](const std::filesystem::path& f, std::uintmax_t n) {
             // Opening for both reading and writing keeps the contents; writing alone would empty
             // the file first.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Replaces one byte seven from the end. The size stays the same, so only a check of
             // the contents can notice it.
             io.seekp(static_cast<std::streamoff>(n - 7));
             io.put('\x5a');
         }},
        {"empty", [](const std::filesystem::path& f, std::uintmax_t) { std::ofstream(f, std::ios::trunc); }},
    };
    Log::SetEcho(false);
    for (const Damage& d : damages) {
        d.apply(file, size);
        LogCapture log;
        // Taken per round: the damaged file must cost exactly one new making, and the read after
        // it none.
        const int before = g_made;
        EXPECT_EQ(SoundGenerator::Generate("gen:test_counted")->data(), made) << d.what;
        EXPECT_EQ(g_made, before + 1) << d.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << d.what;
        EXPECT_TRUE(log.Contains("test_counted.pcm")) << d.what;
        // Written again whole: the next start reads it without a word.
        LogCapture quiet;
        EXPECT_EQ(SoundGenerator::Generate("gen:test_counted")->data(), made) << d.what;
        EXPECT_EQ(g_made, before + 1) << d.what;
        EXPECT_EQ(quiet.Count(LogLevel::Warning), 0) << d.what;
    }
    Log::SetEcho(true);
}

}  // namespace
