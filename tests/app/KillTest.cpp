// The game killed with SIGKILL at the moments that write what a player keeps
// (a coin grant, a settings write, a level unlocked by a rewarded video, a
// level under way) and started again: what it finds is exactly what was
// committed when it died, and nothing reads as damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// The keys a player would miss: coins, the level reached, the unlocks, the character.
constexpr const char* kKeptKeys[] = {"Coins", "level", "unlocklevel1", "unlocklevel2", "unlocklevel3",
                                     "unlocklevel4", "chacater"};
constexpr const char* kSettings = "Data/GameConfig.cfg";
constexpr const char* kStoreFiles[] = {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"};

struct Kept {
    std::map<std::string, std::optional<int>> values;
    std::optional<std::string> settings;
};

std::ostream& operator<<(std::ostream& out, const Kept& k) {
    for (const auto& [key, value] : k.values) out << key << "=" << (value ? std::to_string(*value) : "absent") << " ";
    return out << "settings " << (k.settings ? std::to_string(k.settings->size()) + " bytes" : "absent");
}

std::optional<std::string> FileText(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a start from this folder finds, read the way the game opens its store.
Kept Read(const fs::path& data) {
    Kept kept;
    eng::LogCapture log;
    eng::Log::SetEcho(false);
    {
        eng::PrefsStore store(data / "prefs.sqlite");
        EXPECT_TRUE(store.persistent());
        for (const char* key : kKeptKeys) kept.values[key] = store.GetInt(key);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
    kept.settings = FileText(data / kSettings);
    return kept;
}

struct Moment {
    const char* name;
    const char* line;  // the game's own console line just before the moment
    int occurrence;
};

TEST(KillTest, AGameKilledAnywhereStartsAgainWithWhatWasLastCommitted) {
    const Moment moments[] = {
        {"a coin grant", "openVideo", 1},
        {"the second coin grant", "openVideo", 2},
        {"a settings write", "fullscreen Set", 1},
        {"a level unlocked by a rewarded video", "openVideo", 3},
        {"a level's start", "Scene loaded: Scene City", 1},
        {"a level under way", "changeState2", 1},
    };
    const fs::path root = fs::path(testing::TempDir()) / "kill";
    Kept last;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        const fs::path data = root / "data", frozen = root / "frozen";
        fs::remove_all(root);
        fs::create_directories(frozen / "Data");

        app::test::GameProcess game({"--headless", "--scene", "Menu", "--script", "tests/app/scripts/kill.txt",
                                     "--data", data.string()});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.ReadUntil(m.line, m.occurrence)) << game.output();
        // Frozen where it was, its files are what the disk holds at the kill.
        game.Stop();
        for (const char* file : kStoreFiles)
            if (fs::exists(data / file)) fs::copy_file(data / file, frozen / file);
        if (fs::exists(data / kSettings)) fs::copy_file(data / kSettings, frozen / kSettings);
        game.Kill();
        EXPECT_EQ(game.Wait(), 128 + 9);
        const Kept committed = Read(frozen);

        std::string output;
        EXPECT_EQ(app::test::RunGame({"--headless", "--scene", "Menu", "--frames", "10", "--quiet", "--data",
                                      data.string()},
                                     output),
                  0);
        EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
        EXPECT_EQ(output.find("[warning]"), std::string::npos) << output;
        const Kept restarted = Read(data);
        EXPECT_EQ(restarted.values, committed.values) << "restarted: " << restarted << "\ncommitted: " << committed;
        // Before the first write the start writes the defaults; after it, the file is left as it was.
        if (committed.settings) {
            EXPECT_EQ(restarted.settings, committed.settings);
        }
        last = committed;
    }
    // By the last moment every write of the script had been made and kept.
    EXPECT_EQ(last.values["Coins"], 1500) << last;
    EXPECT_EQ(last.values["unlocklevel4"], 1) << last;
    EXPECT_EQ(last.values["level"], 1) << last;
    EXPECT_TRUE(last.settings) << last;
}

}  // namespace
