#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/runtime/GameRuntime.h"
#include "app/runtime/Options.h"
#include "app/runtime/SoakPlayer.h"
#include "app/runtime/SoakRun.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Selectable.h"
#include "tests/app/GameProcess.h"

namespace {

struct Soak {
    app::SoakResult result;
    std::string report;
};

// A data folder this process alone uses: other test runs on the machine
// share the temporary folder and would clear it under a running soak.
std::string EmptyDataFolder(const std::string& name) {
    const std::string data = testing::TempDir() + "soak-" + name + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    return data;
}

// One soak of the real runtime from an empty data folder of its own.
Soak PlayFromEmptyData(std::vector<std::string> args, const std::string& folder) {
    const std::string data = EmptyDataFolder(folder);
    args.insert(args.end(), {"--data", data, "--quiet"});
    std::string error;
    auto options = app::ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    Soak soak;
    if (!options) return soak;
    eng::Log::SetEcho(false);
    app::GameRuntime runtime(*options);
    soak.result = app::PlaySoak(runtime);
    soak.report = app::SoakReport(soak.result, runtime);
    return soak;
}

// The line of a report that starts with `prefix`, without it.
std::string ReportLine(const std::string& report, const std::string& prefix) {
    const auto at = report.find(prefix);
    if (at == std::string::npos) return {};
    const auto start = at + prefix.size();
    return report.substr(start, report.find('\n', start) - start);
}

TEST(SoakTest, OneSeedPlaysTheSameFramesAgainAndAnotherPlaysOthers) {
    // A replay is a fresh process from an empty data folder, as the printed command starts it.
    auto soak = [](const char* seed, const char* folder) {
        const std::string data = EmptyDataFolder(std::string("replay-") + folder);
        std::string output;
        const int status = app::test::RunGame(
            {"--scene", "Menu", "--soak", "6", "--seed", seed, "--quiet", "--data", data}, output);
        EXPECT_EQ(status, 0) << output;
        return output;
    };
    const std::string first = soak("11", "a"), again = soak("11", "b"), other = soak("12", "c");
    EXPECT_NE(first.find("Soak: seed 11, 6.00 s of game time in 360 frames"), std::string::npos) << first;
    EXPECT_NE(first.find("Soak: frame time ms: p50 "), std::string::npos) << first;
    EXPECT_NE(first.find("Soak: passed"), std::string::npos) << first;
    const std::string digest = ReportLine(first, "Soak: digest ");
    ASSERT_EQ(digest.size(), 16u) << first;
    EXPECT_EQ(ReportLine(again, "Soak: digest "), digest) << first << again;
    EXPECT_EQ(ReportLine(again, "Soak: scenes visited: "), ReportLine(first, "Soak: scenes visited: "));
    EXPECT_NE(ReportLine(other, "Soak: digest "), digest);
}

TEST(SoakTest, AConsoleErrorFailsTheRunAndTellsHowToReplayIt) {
    // An input script's tap on nothing writes a console error mid-run.
    const std::string script = testing::TempDir() + "soak-error.txt";
    std::ofstream(script) << "wait 0.5\ntap Nowhere/At/All\n";
    const Soak soak = PlayFromEmptyData({"--scene", "Menu", "--soak", "1", "--seed", "5", "--script", script}, "err");
    EXPECT_FALSE(soak.result.passed());
    EXPECT_EQ(soak.result.errors, 1);
    EXPECT_NE(soak.report.find("Soak: FAILED: 1 console error(s):"), std::string::npos) << soak.report;
    EXPECT_NE(soak.report.find("Nowhere/At/All"), std::string::npos) << soak.report;
    EXPECT_NE(soak.report.find("horror --headless --scene Menu --soak 1 --seed 5"), std::string::npos) << soak.report;

    const Soak missing = PlayFromEmptyData({"--scene", "NoSuchScene", "--soak", "1", "--seed", "5"}, "missing");
    EXPECT_TRUE(missing.result.startFailed);
    EXPECT_NE(missing.report.find("Soak: FAILED: the game did not start"), std::string::npos) << missing.report;
}

std::string LastAction(const app::SoakPlayer& player) {
    return player.recent().empty() ? std::string() : player.recent().back();
}

// The menu with its quit button as its only working control, for the
// random player: the keyboard's focus can land nowhere else.
struct QuitOnlyMenu {
    explicit QuitOnlyMenu(const std::string& folder) {
        const std::string data = EmptyDataFolder(folder);
        std::string error;
        auto parsed = app::ParseOptions({"--scene", "Menu", "--soak", "1", "--quiet", "--data", data}, error);
        EXPECT_TRUE(parsed) << error;
        options = *parsed;
        eng::Log::SetEcho(false);
        runtime.emplace(options);
        EXPECT_TRUE(runtime->Start());
        for (int i = 0; i < 60; ++i) Step();
        for (eng::Selectable* s : world().FindObjectsOfType<eng::Selectable>(true)) {
            const bool isQuit = s->object().name == "Quit";
            if (isQuit) quit = &s->object();
            s->interactable = isQuit;
        }
        EXPECT_NE(quit, nullptr);
    }
    eng::World& world() { return runtime->world(); }
    void Step() { runtime->Step(options.frameTime); }

    app::Options options;
    std::optional<app::GameRuntime> runtime;
    eng::SceneObject* quit = nullptr;
};

// How often the player's log says it kept off the quit button.
struct KeptOff {
    explicit KeptOff(std::string note)
        : sink(eng::Log::AddSink([this, note](const eng::LogLine& line) {
              if (line.text.find(note) != std::string::npos) ++count;
          })) {}
    ~KeptOff() { eng::Log::RemoveSink(sink); }
    int count = 0;
    int sink;
};

TEST(SoakTest, TheRandomPlayerNeverWorksTheMenusQuitButton) {
    // Each part plays until the player has kept off once (or gives up).
    constexpr int kFrames = 120 * 60;
    constexpr int kEnough = 1;
    // Return on the focused quit button.
    {
        QuitOnlyMenu menu("quit-keys");
        ASSERT_NE(menu.quit, nullptr);
        KeptOff kept("not submit on quit");
        app::SoakPlayer player(1);
        for (int frame = 0; frame < kFrames && kept.count < kEnough && !menu.world().quitRequested(); ++frame) {
            player.Step(menu.world(), menu.world().time().unscaledTime);
            menu.Step();
        }
        player.ReleaseAll();
        ASSERT_FALSE(menu.world().quitRequested()) << "last: " << LastAction(player);
        EXPECT_EQ(kept.count, kEnough);
    }
    // A finger lands a frame after the player chose where: a cover it meant
    // to tap goes first, and the press falls on the quit button beneath.
    QuitOnlyMenu menu("quit-taps");
    ASSERT_NE(menu.quit, nullptr);
    eng::SceneObject* cover = menu.world().Instantiate(*menu.quit, menu.quit->transform().parent());
    cover->name = "Cover";
    cover->GetComponent<eng::Selectable>()->interactable = false;
    const std::string tapOnCover = " tap " + cover->Path();
    KeptOff kept("tap slides off quit");
    app::SoakPlayer player(1);
    int hiddenFor = 0;
    for (int frame = 0; frame < kFrames && kept.count < kEnough && !menu.world().quitRequested(); ++frame) {
        // Hidden from the frame the finger lands to the one it lifts.
        if (hiddenFor > 0 && --hiddenFor == 0) cover->SetActive(true);
        const int before = player.actionCount();
        player.Step(menu.world(), menu.world().time().unscaledTime);
        if (player.actionCount() != before && player.recent().back().ends_with(tapOnCover)) {
            cover->SetActive(false);
            hiddenFor = 2;
        }
        menu.Step();
    }
    player.ReleaseAll();
    ASSERT_FALSE(menu.world().quitRequested()) << "last: " << LastAction(player);
    EXPECT_EQ(kept.count, kEnough);
}

TEST(SoakTest, FrameTimePercentilesComeFromTheFramesWithinABucket) {
    app::FrameTimes times;
    EXPECT_EQ(times.Percentile(0.5), 0);
    for (int i = 0; i < 98; ++i) times.Add(0.001);
    times.Add(0.010);
    times.Add(0.250);
    struct Case {
        double fraction, expected;
    } cases[] = {{0.5, 0.001}, {0.98, 0.001}, {0.99, 0.010}, {1.0, 0.250}};
    for (const Case& c : cases) {
        const double p = times.Percentile(c.fraction);
        EXPECT_GE(p, c.expected) << c.fraction;
        EXPECT_LE(p, c.expected * 1.13) << c.fraction;
    }
    EXPECT_EQ(times.max(), 0.250);
    // Outside the buckets' span: counted at the ends, the slowest still exact.
    times.Add(0);
    times.Add(500);
    EXPECT_EQ(times.max(), 500);
    EXPECT_EQ(times.Percentile(1.0), 500);
}

TEST(SoakTest, TheSoakOptionsAreCheckedAndMakeTheRunHeadless) {
    std::string error;
    auto o = app::ParseOptions({"--soak", "20", "--seed", "18446744073709551615", "--wall-limit", "3600"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->soakSeconds, 20);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->soakWallLimit, 3600);
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--soak", "0"}, {"--soak", "x"}, {"--seed", "-1"}, {"--seed", "18446744073709551616"}, {"--seed", ""},
             {"--wall-limit", "inf"}}) {
        EXPECT_FALSE(app::ParseOptions(bad, error)) << bad[0] << " " << bad[1];
        EXPECT_NE(error.find(bad[0] + " needs"), std::string::npos) << error;
    }
}

}  // namespace
