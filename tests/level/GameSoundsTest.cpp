// The game's generated sounds: every one it plays is there, audible, of a
// sensible length and loudness, and the set is balanced.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundGenerator.h"
#include "tests/audio/AudioTestSupport.h"

using namespace eng;
using eng::test::Brightness;
using eng::test::Loudness;
using eng::test::Mono;
using eng::test::TailShare;

namespace {

// Generating every clip once is enough for all the checks below.
const std::map<std::string, std::shared_ptr<AudioClip>>& AllClips() {
    static const auto clips = [] {
        std::map<std::string, std::shared_ptr<AudioClip>> m;
        for (const auto& name : SoundGenerator::Names()) m[name] = SoundGenerator::Generate(name);
        return m;
    }();
    return clips;
}

TEST(GameSounds, EveryNamedSoundIsAudibleAndSensiblyLong) {
    const std::vector<std::string> required = {
        "gen:footstep_wood", "gen:footstep_concrete", "gen:footstep_carpet", "gen:footstep_metal",
        "gen:footstep_dirt", "gen:footstep_water",    "gen:footstep_ladder", "gen:door_open",
        "gen:door_close",    "gen:door_locked",       "gen:door_unlock",     "gen:switch_on",
        "gen:switch_off",    "gen:keypad_beep",       "gen:keypad_granted",  "gen:keypad_denied",
        "gen:flashlight_click", "gen:pickup",         "gen:damage",          "gen:heartbeat",
        "gen:breathing",     "gen:monster_growl",     "gen:monster_attack",  "gen:gun_shot",
        "gen:gun_empty",     "gen:gun_reload",        "gen:wind",            "gen:drone"};
    for (const auto& name : required) EXPECT_TRUE(AllClips().count(name)) << name << " is not offered";

    for (const auto& [name, clip] : AllClips()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GE(clip->length(), 0.08f);
        EXPECT_LE(clip->length(), 15.0f);
        float peak = test::Peak(clip->data());
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.99f);  // never driven into clipping
        float loud = Loudness(*clip);
        EXPECT_GT(loud, -20.0f);
        EXPECT_LT(loud, -2.0f);
        // Starts at once: a sound triggered by a step or a click must not lag.
        auto m = Mono(*clip);
        size_t firstLoud = 0;
        while (firstLoud < m.size() && std::fabs(m[firstLoud]) < 0.05f) ++firstLoud;
        if (name != "gen:breathing") {
            EXPECT_LT(firstLoud, size_t(0.35f * 44100));
        }
    }
}

TEST(GameSounds, OneShotsAreShortAndBedsAreLongStereoLoops) {
    for (const auto& [name, clip] : AllClips()) {
        SCOPED_TRACE(name);
        bool bed = name == "gen:wind" || name == "gen:drone";
        if (bed) {
            EXPECT_EQ(clip->channels(), 2);
            EXPECT_GE(clip->length(), 6.0f);
            // Seamless: the jump from the last frame back to the first is no
            // bigger than an ordinary step between neighbours.
            const auto& d = clip->data();
            size_t n = d.size();
            for (int ch = 0; ch < 2; ++ch) {
                float seam = std::fabs(d[size_t(ch)] - d[n - 2 + size_t(ch)]);
                double steps = 0;
                for (size_t i = 2 + size_t(ch); i < n; i += 2) steps += std::fabs(d[i] - d[i - 2]);
                float typical = float(steps / double(n / 2));
                EXPECT_LT(seam, 6 * typical + 1e-3f);
            }
        } else if (name.rfind("gen:footstep", 0) == 0) {
            EXPECT_EQ(clip->channels(), 1);  // placed in the world
            EXPECT_LE(clip->length(), 1.5f);
        } else {
            EXPECT_EQ(clip->channels(), 1);
            EXPECT_LE(clip->length(), 4.0f);
        }
    }
}

TEST(GameSounds, TheSameNameGivesTheSameSamples) {
    // A recipe that drew on anything but its own seeded source would differ here.
    for (const char* name : {"gen:footstep_wood", "gen:monster_growl", "gen:wind"}) {
        auto again = SoundGenerator::Generate(name);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->data(), AllClips().at(name)->data()) << name;
    }
}

TEST(GameSounds, SurfacesSoundLikeWhatTheyAre) {
    auto clip = [](const char* n) -> const AudioClip& { return *AllClips().at(n); };
    // Carpet swallows the highs that concrete grit is full of.
    EXPECT_LT(Brightness(clip("gen:footstep_carpet")), Brightness(clip("gen:footstep_wood")));
    EXPECT_LT(Brightness(clip("gen:footstep_wood")), Brightness(clip("gen:footstep_concrete")));
    // A metal plate keeps ringing after a carpet step is long gone.
    EXPECT_GT(TailShare(clip("gen:footstep_metal"), 0.15f), 4 * TailShare(clip("gen:footstep_carpet"), 0.15f));
    // The drone lives low; the keypad beep high.
    EXPECT_LT(Brightness(clip("gen:drone")), 400.0f);
    EXPECT_GT(Brightness(clip("gen:keypad_beep")), 1000.0f);
    // The growl is not a steady tone: its loudness moves a lot within the held part.
    auto growl = Mono(clip("gen:monster_growl"));
    std::vector<float> frames;
    for (size_t at = size_t(0.5f * 44100); at + 441 < size_t(1.7f * 44100); at += 441)
        frames.push_back(test::Rms(std::vector<float>(growl.begin() + long(at), growl.begin() + long(at + 441))));
    float lo = *std::min_element(frames.begin(), frames.end()), hi = *std::max_element(frames.begin(), frames.end());
    EXPECT_GT(hi, 1.5f * lo);
}

TEST(GameSounds, TheSetIsBalanced) {
    auto loud = [](const char* n) { return Loudness(*AllClips().at(n)); };
    // A beep or a click never startles like a shot, a hit or a scare.
    for (const char* quiet : {"gen:keypad_beep", "gen:switch_on", "gen:flashlight_click", "gen:gun_empty"}) {
        for (const char* big : {"gen:gun_shot", "gen:damage", "gen:monster_attack", "gen:jumpscare"}) {
            EXPECT_GT(loud(big), loud(quiet) + 6) << big << " vs " << quiet;
        }
    }
    EXPECT_LT(loud("gen:footstep_carpet"), loud("gen:footstep_concrete") - 2);
    // Steps of different floors are of a kind: swapping floors must not jump in level.
    for (const char* step : {"gen:footstep_wood", "gen:footstep_concrete", "gen:footstep_metal", "gen:footstep_dirt",
                             "gen:footstep_water", "gen:footstep_ladder"}) {
        EXPECT_NEAR(loud(step), loud("gen:footstep_wood"), 2.5f) << step;
    }
}

}  // namespace
