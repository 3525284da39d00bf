/*
 * Checks two services that reach outside the program: opening web addresses and appending
 * analytics events to a file. The opener is replaced by a recorder, and the data path is pointed
 * at temporary places that work or fail on purpose. Both are static settings, and log captures are
 * kept in narrow scopes so that each count covers one situation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Analytics.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

using namespace eng;

namespace {

TEST(ApplicationTest, OnlyWebAddressesAreOpenedAndTheyGoOutAsOneArgument) {
    std::vector<std::string> opened;
    // Records the address and starts nothing. It refers to the local vector, so it is taken out
    // again before the test ends.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme is matched without regard to case. An address without a scheme is refused, and so
    // is one with a line break, even though it begins with https.
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/privacy?a=1&b=2", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://example.org/\n--help", false},
        {"", false},
    };
    Log::SetEcho(false);
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for each address, so the count of 1 belongs to that address alone.
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.ok);
        if (!c.ok) {
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
        }
    }
    Log::SetEcho(true);
    Application::SetUrlOpener(nullptr);
    // Refused addresses never reached the opener, and accepted ones arrived unchanged.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy?a=1&b=2", "HTTP://example.org"}));
}

TEST(ApplicationTest, AnalyticsEventsAreAppendedAsJsonLinesInTheDataFolder) {
    // The process id keeps runs at the same time apart. The folder is cleared first because events
    // are appended and old lines would be counted.
    auto dir = std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Application::SetDataPath(dir);
    Analytics::Event("spawn", {{"level", "Scene City"}});
    Analytics::Event("death", {{"cause", "fall \"damage\""}});
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    std::vector<nlohmann::json> events;
    while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "spawn");
    EXPECT_EQ(events[0]["values"]["level"], "Scene City");
    // The quotes inside the value must survive being written as JSON and parsed again.
    EXPECT_EQ(events[1]["values"]["cause"], "fall \"damage\"");
    std::filesystem::remove_all(dir);
}

TEST(ApplicationTest, AnalyticsThatCannotAppendSayItOnce) {
    // A data "folder" that is a file: nothing can be created in it, even by root.
    auto blocked = std::filesystem::temp_directory_path() / ("analytics-file-" + std::to_string(::getpid()));
    std::ofstream(blocked) << "not a folder";
    Application::SetDataPath(blocked);
    Log::SetEcho(false);
    {
        LogCapture log;
        // Three failures in a row give one warning.
        for (int i = 0; i < 3; ++i) Analytics::Event("spawn");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Analytics: could not append to " + Analytics::FilePath()));
    }
    // Once appends work again, a later failure is reported again.
    auto dir = blocked;
    dir += "-dir";
    Application::SetDataPath(dir);
    std::filesystem::create_directories(dir);
    // This append succeeds, which ends the silence about failures; the next one is then a new
    // failure.
    Analytics::Event("spawn");
    Application::SetDataPath(blocked);
    {
        LogCapture log;
        Analytics::Event("spawn");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    Log::SetEcho(true);
    std::filesystem::remove(blocked);
    std::filesystem::remove_all(dir);
}

}  // namespace
