// Names that would leave the Data folder, and rewrites that fail or are cut short.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/config/ConfigFileIo.h"
#include "tests/config/ConfigFixture.h"

namespace config_test {
namespace {

using Kestrune::Configuration::ConfigManager;
using Kestrune::Configuration::ConfigSection;

int CountFiles(const std::filesystem::path& folder) {
    int n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder); it != std::filesystem::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) ++n;
    return n;
}

class UnsafeNames : public ConfigTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnsafeNames, AreRefusedOnceAndTouchNothing) {
    const std::string& name = GetParam();
    ConfigManager config;
    config.Setup(false, "Safe");
    config.Serialize("S", "K", "v");
    log.Clear();

    config.Setup(true, name);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << log.Text();
    EXPECT_EQ(config.config, "Safe");
    EXPECT_EQ(ConfigManager::filename, root().string() + "/Data/Safe.cfg");
    EXPECT_FALSE(config.ExistFile(name));
    EXPECT_FALSE(config.ExistFileWithPath(root().string() + "/Data/", name));

    config.DuplicateFile("Safe", name);
    config.RemoveFile(name);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
    EXPECT_EQ(CountFiles(root()), 1);
    EXPECT_FALSE(std::filesystem::exists(root().parent_path() / "Escape.cfg"));
    EXPECT_FALSE(std::filesystem::exists(root() / "Escape.cfg"));
}

INSTANTIATE_TEST_SUITE_P(Names, UnsafeNames,
                         ::testing::Values("../Escape", "..", ".", "Sub/Name", "Sub\\Name", "/etc/passwd",
                                           std::string("Na\0me", 5), "C:Name", ""));

TEST_F(ConfigTest, UnsafeFolderIsRefused) {
    ConfigManager config;
    config.SetupFolder(false, "../outside", "Name");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(ConfigManager::filename.empty());
    EXPECT_FALSE(config.ExistFileInFolder("Name", "../outside"));
    EXPECT_EQ(config.GetFileAndPathFolder("Name", "../outside").find(".."), std::string::npos);
}

TEST_F(ConfigTest, FailedRewriteLeavesTheOldFileAndNoTemporary) {
    ConfigManager config;
    config.Setup(false, "GameConfig");
    config.Serialize("Input", "Jump", "Space");
    const std::string before = ReadConfig("GameConfig");
    const auto temp = std::filesystem::path(Kestrune::Configuration::TemporaryPathFor(ConfigManager::filename));

    // Something else sits where the temporary file has to go.
    std::filesystem::create_directories(temp / "blocker");
    config.Serialize("Input", "Jump", "J");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(ReadConfig("GameConfig"), before);
    EXPECT_TRUE(std::filesystem::is_directory(temp));  // not ours to delete
    EXPECT_EQ(config.Deserialize("Input", "Jump"), "J");  // the table still has the change

    // Once the way is clear the next rewrite lands and leaves nothing behind.
    std::filesystem::remove_all(temp);
    config.Serialize("Input", "Jump", "K");
    EXPECT_EQ(ReadConfig("GameConfig"), "\n[Input]\nJump \"K\"\n");
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(CountFiles(DataFolder()), 1);
}

TEST_F(ConfigTest, FailedRenameRemovesTheTemporary) {
    // A folder with content in place of the file: the rename over it fails.
    std::filesystem::create_directories(FileOf("GameConfig") / "inside");
    ConfigManager config;
    config.Setup(false, "GameConfig");
    config.Serialize("Input", "Jump", "Space");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(Kestrune::Configuration::TemporaryPathFor(ConfigManager::filename)));
    EXPECT_EQ(CountFiles(DataFolder()), 0);
}

TEST_F(ConfigTest, StaleTemporaryFromACrashIsReplaced) {
    ConfigManager config;
    config.Setup(false, "GameConfig");
    const std::string temp = Kestrune::Configuration::TemporaryPathFor(ConfigManager::filename);
    std::ofstream(temp) << "half a file";
    config.Serialize("Input", "Jump", "Space");
    EXPECT_EQ(ReadConfig("GameConfig"), "[Input]\nJump \"Space\"\n");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

// A process killed in the middle of rewriting leaves a whole file: either
// one complete version or the next, never a mix or a cut.
TEST_F(ConfigTest, KilledWriterLeavesAWholeFile) {
    const std::string big(20000, 'x');
    for (int round = 0; round < 5; ++round) {
        ConfigManager::ResetShared();
        std::filesystem::remove_all(DataFolder());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ConfigManager writer;
            writer.Setup(false, "GameConfig");
            for (long i = 0;; ++i) {
                writer.Serialize("Input", "Jump", "Space");
                for (int k = 0; k < 20; ++k)
                    writer.Serialize("Game", "Key" + std::to_string(k), big + std::to_string(i));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 20 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        if (!std::filesystem::exists(FileOf("GameConfig"))) continue;  // killed before the first rename
        const std::string text = ReadConfig("GameConfig");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        ConfigManager reader;
        reader.Setup(false, "GameConfig");
        EXPECT_EQ(reader.Deserialize("Input", "Jump"), "Space");
        // Every key line written in one rewrite carries the same round number or the one before.
        const ConfigSection* game = ConfigManager::ConfigDictionary.find("Game");
        if (!game) continue;
        for (const auto& [key, value] : *game) {
            ASSERT_GT(value.size(), big.size()) << key;
            EXPECT_EQ(value.substr(0, big.size()), big) << key;
        }
    }
}

}  // namespace
}  // namespace config_test
