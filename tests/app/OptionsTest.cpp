/*
 * Checks how a command line is turned into options and what those options do to a headless run.
 * The first tests call app::ParseOptions by itself: a usable list gives an options value, and a
 * bad one gives an empty result and a reason in the error string. The later tests go through
 * RunHeadless, which parses, builds a GameRuntime, runs it and returns the exit status with the
 * captured output and error text. The log echo level and the input layer's safe area outlive a
 * runtime, so the helper restores the first and the safe-area test resets the second.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/runtime/GameRuntime.h"
#include "app/runtime/Options.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {

TEST(OptionsTest, ReadsTheRunBoundsAndPassesHostSettingsOn) {
    std::string error;
    auto o = app::ParseOptions({"--headless", "--scene", "Scene City", "--frames", "120", "--host", "desktop",
                                "--channel", "oppo", "--age", "12", "--frame-time", "0.02"},
                               error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Scene City");
    EXPECT_EQ(o->frames, 120);
    EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
    // Host options are handed on untouched as flag and value pairs in the order typed, with the
    // options that have fields of their own left out.
    EXPECT_EQ(o->hostArgs, (std::vector<std::string>{"--host", "desktop", "--channel", "oppo", "--age", "12"}));
    EXPECT_EQ(o->safeArea, eng::SafeAreaInsets{}) << "no margins unless asked";

    auto notch = app::ParseOptions({"--safe-area", "96,0,24,40"}, error);
    ASSERT_TRUE(notch) << error;
    EXPECT_EQ(notch->safeArea, (eng::SafeAreaInsets{96, 0, 24, 40}));
}

TEST(OptionsTest, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        // The last case gives std::string a length of 8 because the literal alone would end at its
        // zero byte and test "--sc" instead.
        std::vector<std::string> args;
        // A fragment that has to occur somewhere in the message, so "--frames needs" accepts
        // whatever wording follows it.
        const char* error;
    } cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--frame-time", "0"}, "--frame-time needs"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--safe-area", "0,0,0"}, "--safe-area needs four whole numbers"},
        {{"--safe-area", "0,0,0,0,0"}, "--safe-area needs four"},
        {{"--safe-area", "10,-2,0,0"}, "--safe-area needs four"},
        {{"--safe-area", "10, 2,0,0"}, "--safe-area needs four"},
        {{"--safe-area", "1e3,0,0,0"}, "--safe-area needs four"},
        {{"--safe-area", "99999,0,0,0"}, "--safe-area needs four"},
        {{"--host", "android"}, "--host is none, desktop or scripted"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        // Host answers are checked here too, not dropped later with a console line.
        {{"--age", "twelve"}, "--age: bad value \"twelve\""},
        {{"--age", "12x"}, "--age: bad value \"12x\""},
        {{"--channel", ""}, "--channel: bad value \"\""},
        {{"--channel", "op po"}, "--channel: bad value \"op po\""},
        {{"--reward", "maybe"}, "--reward: bad value \"maybe\""},
        // What was typed comes back escaped, whole, never as raw bytes.
        {{"--frames", "1\x1b[2J"}, "not \"1\\x1b[2J\""},
        {{"--\xff\xfe"}, "unknown option \"--\\xff\\xfe\""},
        {{std::string("--sc\0ene", 8)}, "unknown option \"--sc\\x00ene\""},
    };
    for (auto& c : cases) {
        // Fresh for each case, so a refusal without a reason cannot pass on the text left by the
        // case before.
        std::string error;
        EXPECT_FALSE(app::ParseOptions(c.args, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << eng::QuoteForLog(error);
    }
}

TEST(OptionsTest, AChannelTheMenusDoNotKnowIsTakenWithOneWarning) {
    std::string error;
    auto known = app::ParseOptions({"--channel", "OPPO"}, error);
    ASSERT_TRUE(known) << error;
    // The capitals in "OPPO" do not make it an unknown channel.
    EXPECT_TRUE(known->warnings.empty());
    auto other = app::ParseOptions({"--channel", "xiaomi"}, error);
    ASSERT_TRUE(other) << error;
    // An unknown channel is still passed on as typed; the warning is added to the options and does
    // not make parsing fail.
    EXPECT_EQ(other->hostArgs, (std::vector<std::string>{"--channel", "xiaomi"}));
    ASSERT_EQ(other->warnings.size(), 1u);
    EXPECT_NE(other->warnings[0].find("\"xiaomi\""), std::string::npos) << other->warnings[0];
}

// A headless run of the real runtime, its echo read from the process's own
// standard output and error.
struct RunResult {
    int status = 0;
    std::string out, err;
};

// Puts --headless in front, so callers list just the options under test. If parsing fails, the
// failure is recorded and a default result comes back, with status 0 and empty texts; EXPECT is
// used because ASSERT cannot return from a function with a result.
RunResult RunHeadless(std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    std::string error;
    auto options = app::ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    RunResult run;
    if (!options) return run;
    // Read before the echo is switched on and set back at the end, so one run's echo setting does
    // not carry into the next test.
    const eng::LogLevel level = eng::Log::EchoLevel();
    eng::Log::SetEcho(true);
    // Capturing starts before the runtime exists, so lines written while it is being built are
    // caught as well.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        // The inner scope destroys the runtime before the captures are read, which keeps its
        // shutdown lines in the result.
        app::GameRuntime runtime(*options);
        run.status = runtime.RunHeadless();
    }
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    eng::Log::SetEchoLevel(level);
    return run;
}

TEST(OptionsTest, AFolderGivenAsTheInputScriptStopsTheRunWithStatusTwo) {
    // The temporary folder exists, so the refusal is about what the path is, not about a missing
    // path. No --frames is given: the bad script has to end the run by itself.
    const std::string folder = testing::TempDir();
    const RunResult run = RunHeadless({"--scene", "Demo", "--script", folder});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(folder + ": is not a file"), std::string::npos) << run.err;
}

// The margins reach the input layer (and so the controls and the canvases)
// after the runtime has started it afresh; margins the screen has no room
// for are refused with one warning.
TEST(OptionsTest, TheSafeAreaIsInForceForTheWholeRun) {
    RunResult run = RunHeadless({"--scene", "Demo", "--frames", "1", "--safe-area", "132,0,48,42"});
    EXPECT_EQ(run.status, 0);
    // The runtime is already gone here; the insets are static state of the input layer and still
    // hold the run's margins.
    EXPECT_EQ(eng::Input::safeArea(), (eng::SafeAreaInsets{132, 0, 48, 42}));
    EXPECT_EQ(run.err.find("--safe-area"), std::string::npos) << run.err;
    run = RunHeadless({"--scene", "Demo", "--frames", "1", "--safe-area", "700,0,0,0"});
    // The refused margins leave zero insets, not the 132,0,48,42 of the run before.
    EXPECT_EQ(eng::Input::safeArea(), eng::SafeAreaInsets{});
    EXPECT_NE(run.err.find("[warning] --safe-area leaves less than half"), std::string::npos) << run.err;
    eng::Input::Reset();
}

TEST(OptionsTest, QuietHidesInformationButNotWarningsOrErrors) {
    // Both runs name an unknown channel so that each has a warning to show, and --quiet is the one
    // difference between them.
    const RunResult loud = RunHeadless({"--scene", "Demo", "--frames", "1", "--channel", "xiaomi"});
    const RunResult quiet = RunHeadless({"--scene", "Demo", "--frames", "1", "--channel", "xiaomi", "--quiet"});
    EXPECT_EQ(loud.status, 0);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_NE(loud.out.find("Headless run ended after 1 frames"), std::string::npos) << loud.out;
    // Information goes to standard output and warnings to standard error, so a quiet run must
    // leave the first completely empty.
    EXPECT_EQ(quiet.out, "") << "information is hidden by --quiet";
    for (const RunResult* run : {&loud, &quiet})
        EXPECT_NE(run->err.find("[warning] --channel \"xiaomi\""), std::string::npos) << run->err;

    // The name holds a raw escape byte; the error has to show it as the four characters \x1b.
    const RunResult failed = RunHeadless({"--scene", "No\x1bSuchScene", "--quiet"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("[error] Scene \"No\\x1bSuchScene\" not found"), std::string::npos) << failed.err;
}

}  // namespace
