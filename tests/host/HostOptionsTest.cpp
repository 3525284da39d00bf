#include "platform/host/HostOptions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "tests/prefs/TempDir.h"

namespace {

using namespace eng;

class HostOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void WriteSettings(const std::string& text) {
        std::ofstream(dir / HostOptions::kFileName) << text;
    }
    testing_support::TempDir dir;
};

TEST_F(HostOptionsTest, CommandLineOverridesFileOverridesDefaults) {
    WriteSettings(R"({"host": "desktop", "channel": "vivo", "age": 8, "reward": false, "rewardSeconds": 1.5})");
    LogCapture log;
    HostOptions options = HostOptions::Resolve({"game", "--channel", "OPPO", "--age=12", "--fullscreen"}, dir.path());
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
    EXPECT_EQ(options.kind, HostKind::Desktop);
    EXPECT_EQ(options.channel, "oppo");
    EXPECT_EQ(options.age, 12);
    EXPECT_FALSE(options.rewardAvailable);
    EXPECT_FLOAT_EQ(options.rewardSeconds, 1.5f);
    EXPECT_FLOAT_EQ(options.interstitialSeconds, HostOptions{}.interstitialSeconds);
}

TEST_F(HostOptionsTest, MissingFileKeepsDefaultsSilently) {
    LogCapture log;
    HostOptions options = HostOptions::Resolve({}, dir.path());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(options.kind, HostKind::None);
    EXPECT_EQ(options.channel, "hw");
    EXPECT_EQ(options.rewardObject, "RewardNode");
}

TEST_F(HostOptionsTest, BadCommandLineValuesKeepTheSettingWithOneErrorEach) {
    struct Case {
        std::vector<std::string> args;
    } cases[] = {
        {{"--age", "-3"}},          {{"--age", "12years"}},          {{"--age", "99999999999"}},
        {{"--channel", "op po"}},   {{"--channel", "../../etc"}},    {{"--channel", ""}},
        {{"--reward", "maybe"}},    {{"--reward-seconds", "nan"}},   {{"--tip-seconds", "1e9"}},
        {{"--host", "android"}},    {{"--reward-object", "a\nb"}},   {{"--age"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        HostOptions options;
        LogCapture log;
        options.ApplyArguments(c.args);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line each";
        EXPECT_EQ(options.age, HostOptions{}.age);
        EXPECT_EQ(options.channel, HostOptions{}.channel);
        EXPECT_EQ(options.rewardAvailable, HostOptions{}.rewardAvailable);
        EXPECT_EQ(options.kind, HostOptions{}.kind);
        EXPECT_EQ(options.rewardObject, HostOptions{}.rewardObject);
        EXPECT_FLOAT_EQ(options.rewardSeconds, HostOptions{}.rewardSeconds);
        EXPECT_FLOAT_EQ(options.tipSeconds, HostOptions{}.tipSeconds);
    }
}

TEST_F(HostOptionsTest, DamagedOrInvalidFileChangesNothing) {
    const char* files[] = {
        "{\"channel\": \"oppo\"",                 // cut short
        "\xff\xfe garbage",                       // not text
        "[\"channel\", \"oppo\"]",                // not an object
        R"({"channel": "oppo", "age": "old"})",   // one bad value spoils the file
        R"({"channel": "oppo", "age": [12]})",    // wrong kind of value
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        WriteSettings(text);
        LogCapture log;
        HostOptions options = HostOptions::Resolve({}, dir.path());
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        EXPECT_EQ(options.channel, "hw");
        EXPECT_EQ(options.age, HostOptions{}.age);
    }
}

TEST_F(HostOptionsTest, UnknownFileKeysAreSkippedWithAWarning) {
    WriteSettings(R"({"channel": "hwedu", "volume": 3})");
    LogCapture log;
    HostOptions options = HostOptions::Resolve({}, dir.path());
    EXPECT_EQ(options.channel, "hwedu");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("volume"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
