/*
 * Exercises the preference store through its static interface: typed round trips, defaults,
 * deletion, flushing on the way to the background, a writer killed mid-stream, and damaged or
 * unusable files. The fixture opens a database in a fresh folder before each test, and tests close
 * and reopen it to read what reached the disk instead of what is still in memory. The open store
 * is shared by the whole process, so tests that fork or prepare other files close it first.
 * Captured log output shows how many errors an opening reported.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/AppLifecycle.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/prefs/TempDir.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Prefs;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Finds the files that recovery set aside, by their name prefix. Names containing "-wal" are
// skipped, so a write-ahead log moved along with its database does not count as a second copy.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        file = dir / "prefs.sqlite";
        ASSERT_TRUE(Prefs::Open(file));
    }
    void TearDown() override { Prefs::Close(); }

    // Closing first means the reads that follow must come from the file.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file));
    }

    // Destroyed with the fixture, which happens after TearDown has closed the database inside the
    // folder.
    testing_support::TempDir dir;
    std::filesystem::path file;
};

// Keys and values that would break a store that pasted them into SQL text.
const std::vector<std::string> kAwkwardKeys = {
    "level",
    "",
    "it's",
    "\"quoted\"",
    "x'); DROP TABLE prefs; --",
    "关卡_进度",
    "emoji \xF0\x9F\x91\xBB",
    std::string("nul\0inside", 10),
    "  padded  ",
};

TEST_F(PrefsTest, TypedValuesRoundTripThroughReopenForAwkwardKeys) {
    // Nine keys cycle through these five values: key 4 gets INT32_MIN, key 5 starts again at 0 and
    // key 8 gets INT32_MAX.
    const int32_t ints[] = {0, -1, 1, INT32_MAX, INT32_MIN};
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        Prefs::SetInt("i:" + kAwkwardKeys[i], ints[i % std::size(ints)]);
        // The key doubles as the string value, so the awkward bytes are tried on both sides. The
        // prefixes keep the integer and the string of one key from replacing each other.
        Prefs::SetString("s:" + kAwkwardKeys[i], kAwkwardKeys[i]);
    }
    Reopen();
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_TRUE(Prefs::HasKey("i:" + kAwkwardKeys[i]));
        EXPECT_EQ(Prefs::GetInt("i:" + kAwkwardKeys[i], 12345), ints[i % std::size(ints)]);
        EXPECT_EQ(Prefs::GetString("s:" + kAwkwardKeys[i], "default"), kAwkwardKeys[i]);
    }
    // The "nul" key must not have collapsed onto its prefix.
    EXPECT_FALSE(Prefs::HasKey("s:nul"));
}

// A phone may end a backgrounded app without another word, and then only the
// main file is sure to be there.
TEST_F(PrefsTest, GoingToTheBackgroundPutsEveryWriteIntoTheMainFile) {
    Prefs::SetInt("level", 3);
    Prefs::SetString("name", "Jack");
    const auto alone = dir / "alone.sqlite";
    // Copies the main file without its log while the store is still open. Closing first would fold
    // the log in and hide the difference this test looks for.
    std::filesystem::copy_file(file, alone);
    eng::AppLifecycle::EnterBackground();
    const auto flushed = dir / "flushed.sqlite";
    std::filesystem::copy_file(file, flushed);
    eng::AppLifecycle::EnterForeground();
    Prefs::SetInt("later", 1);  // still writable after the return

    ASSERT_TRUE(Prefs::Open(alone));
    EXPECT_FALSE(Prefs::HasKey("level")) << "before, the writes were only in the log";
    ASSERT_TRUE(Prefs::Open(flushed));
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_EQ(Prefs::GetString("name"), "Jack");
}

TEST_F(PrefsTest, ReadingTheOtherTypeGivesTheDefault) {
    Prefs::SetInt("coins", 40);
    Prefs::SetString("language", "en");
    // A stored integer is not turned into text: a read of the wrong type gives the default as if
    // the key were missing, although HasKey still finds it.
    EXPECT_EQ(Prefs::GetString("coins", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetString("coins"), "");
    EXPECT_EQ(Prefs::GetInt("language", 7), 7);
    EXPECT_EQ(Prefs::GetInt("language"), 0);
    EXPECT_TRUE(Prefs::HasKey("coins"));

    // Writing the other type replaces the value and its type.
    Prefs::SetString("coins", "forty");
    EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
    EXPECT_EQ(Prefs::GetString("coins"), "forty");

    // A numeric-looking string stays a string.
    Prefs::SetString("digits", "123");
    // The type has to survive in the file too. A conversion on the way to disk or back would make
    // the next read give 123 instead of -5.
    Reopen();
    EXPECT_EQ(Prefs::GetInt("digits", -5), -5);
    EXPECT_EQ(Prefs::GetString("digits"), "123");
}

TEST_F(PrefsTest, MissingKeysGiveDefaults) {
    EXPECT_FALSE(Prefs::HasKey("never"));
    EXPECT_EQ(Prefs::GetInt("never"), 0);
    EXPECT_EQ(Prefs::GetInt("never", 99), 99);
    EXPECT_EQ(Prefs::GetString("never"), "");
    EXPECT_EQ(Prefs::GetString("never", "zh"), "zh");
}

TEST_F(PrefsTest, DeletesAreKeptAcrossReopen) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "3");
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("not there");  // no effect, no error
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);

    Prefs::DeleteAll();
    Prefs::Save();
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    Prefs::SetInt("after", 5);  // the store still works after a clear
    EXPECT_EQ(Prefs::GetInt("after"), 5);
}

// A child process writes as fast as it can and reports each write that
// returned; it is killed with SIGKILL in the middle of its stream. Every
// reported write must be in the file afterwards.
TEST_F(PrefsTest, CompletedWritesSurviveSigkill) {
    // An SQLite connection must not be carried across a fork, so the store is closed here and the
    // child opens its own.
    Prefs::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Prefs::Open(file);
        Prefs::SetInt("deleted", 1);
        Prefs::DeleteKey("deleted");
        for (int32_t i = 1; i < 1000000; ++i) {
            Prefs::SetString("k" + std::to_string(i), "v" + std::to_string(i));
            Prefs::SetInt("counter", i);
            // The number is sent after both writes have returned, so a reported i vouches for "k"
            // i and for the counter. Pipe writes this small are atomic, so the parent does not see
            // half a number.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        // Should the loop run out, the child waits here to be killed, so its exit status still
        // shows SIGKILL.
        pause();
        _exit(0);
    }
    // While the parent held a write end, read would not report the end of the stream after the
    // child's death, and the loop below would sit until poll timed out.
    close(fds[1]);

    int32_t lastReported = 0;
    bool killed = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;  // the child stalled: fail below
        int32_t value;
        ssize_t got = read(fds[0], &value, sizeof value);
        if (got != sizeof value) break;  // the child is gone and the pipe drained
        lastReported = value;
        // Reading goes on after the kill, since numbers still in the pipe belong to writes that
        // had returned. The last one drained becomes the mark to check against.
        if (!killed && value >= 40) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    // After a timeout the child may still be running, and waitpid would block on it without this.
    if (!killed) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(killed) << "the child never reported 40 writes";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a kill mid-write must not damage the file: " << log.Text();
    EXPECT_TRUE(DamagedCopies(dir.path()).empty());
    EXPECT_FALSE(Prefs::HasKey("deleted"));
    // The kill can land between storing the counter and reporting it, so the file may be one ahead
    // of the last report; only falling behind is a failure.
    EXPECT_GE(Prefs::GetInt("counter"), lastReported);
    for (int32_t i = 1; i <= lastReported; ++i) {
        ASSERT_EQ(Prefs::GetString("k" + std::to_string(i)), "v" + std::to_string(i)) << "write " << i;
    }
}

// Builds a file of several pages so that cutting it loses real content:
// strings "key0".."key399" and integers "n0".."n99".
constexpr int kStrings = 400, kInts = 100;
// 200 copies of one letter, cycling from a to z. The 400 strings come to 80,000 bytes, about
// twenty pages of 4096 bytes.
std::string StringValue(int i) { return std::string(200, static_cast<char>('a' + i % 26)); }
std::string MultiPageDatabase(const std::filesystem::path& scratch) {
    {
        eng::PrefsStore store(scratch);
        for (int i = 0; i < kStrings; ++i) store.SetString("key" + std::to_string(i), StringValue(i));
        // Gives -7 for n0 up to 98993 for n99. None equals -1, the default used when the rows are
        // read back.
        for (int i = 0; i < kInts; ++i) store.SetInt("n" + std::to_string(i), i * 1000 - 7);
    }  // closing the last connection folds the log into the file
    return ReadFile(scratch);
}

// What a damaged file still gives: rows readable up to the damage.
enum class Salvage { Nothing, Some };

struct DamageCase {
    const char* name;
    // Returns the damaged bytes. The scratch path is a place to build a real database first, for
    // the cases that start from one.
    std::string (*make)(const std::filesystem::path& scratch);
    Salvage salvage = Salvage::Nothing;
};

const DamageCase kDamageCases[] = {
    {"garbage bytes", [](const std::filesystem::path&) {
         std::string bytes;
         // A fixed pattern in place of random bytes, so each run meets the same file.
         for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) & 0xff);
         return bytes;
     }},
    {"text file", [](const std::filesystem::path&) { return std::string("coins=40\nlevel=3\n"); }},
    {"truncated to half", [](const std::filesystem::path& scratch) {
         std::string whole = MultiPageDatabase(scratch);
         // The header and the first pages stay whole, so part of the rows can still be read.
         return whole.substr(0, whole.size() / 2);
     }, Salvage::Some},
    {"truncated inside the header", [](const std::filesystem::path& scratch) {
         // An SQLite header takes 100 bytes, so at 60 not even that is complete.
         return MultiPageDatabase(scratch).substr(0, 60);
     }},
    {"database of another shape", [](const std::filesystem::path& scratch) {
         sqlite3* db = nullptr;
         sqlite3_open(scratch.c_str(), &db);
         // A well-formed SQLite file whose prefs table has other columns. It must be treated as
         // damaged, with no row carried over.
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return ReadFile(scratch);
     }},
    {"pages overwritten", [](const std::filesystem::path& scratch) {
         std::string whole = MultiPageDatabase(scratch);
         // With 4096-byte pages this starts 100 bytes into the second page and runs to the end of
         // the sixth. The first page, with the file header, is left intact.
         for (size_t i = 4096 + 100; i < whole.size() && i < 4096 * 6; ++i) whole[i] = '\x5a';
         return whole;
     }, Salvage::Some},
};

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndItsReadableRowsAreSaved) {
    Prefs::Close();
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the count of set-aside copies below sees just this one's.
        testing_support::TempDir caseDir;
        std::filesystem::path target = caseDir / "prefs.sqlite";
        std::string damaged = c.make(caseDir / "scratch.sqlite");
        WriteFile(target, damaged);

        LogCapture log;
        EXPECT_TRUE(Prefs::Open(target));
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << log.Text();

        // Every row that came through has its own value, and the console
        // line counts exactly those.
        int saved = 0;
        for (int i = 0; i < kStrings; ++i) {
            if (!Prefs::HasKey("key" + std::to_string(i))) continue;
            EXPECT_EQ(Prefs::GetString("key" + std::to_string(i)), StringValue(i)) << i;
            ++saved;
        }
        for (int i = 0; i < kInts; ++i) {
            if (!Prefs::HasKey("n" + std::to_string(i))) continue;
            EXPECT_EQ(Prefs::GetInt("n" + std::to_string(i), -1), i * 1000 - 7) << i;
            ++saved;
        }
        if (c.salvage == Salvage::Nothing) {
            EXPECT_EQ(saved, 0);
        } else {
            EXPECT_GT(saved, 0);
            EXPECT_LT(saved, kStrings + kInts) << "half the file cannot hold every row";
        }
        // Ends before any plural, so one wording fits both 1 and 20. The leading " and " keeps a
        // count of 10 from matching inside 110.
        const std::string count = " and " + std::to_string(saved) + " readable preference";
        EXPECT_TRUE(log.Contains(LogLevel::Error, count)) << log.Text();

        auto copies = DamagedCopies(caseDir.path());
        ASSERT_EQ(copies.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print two whole databases.
        EXPECT_TRUE(ReadFile(copies[0]) == damaged) << "the damaged bytes are kept as they were";

        Prefs::SetInt("fresh", 11);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(target));
        EXPECT_EQ(Prefs::GetInt("fresh"), 11);
        Prefs::Close();
    }
}

TEST_F(PrefsTest, UnusablePathFallsBackToMemoryAndLeavesItAlone) {
    Prefs::Close();
    // A folder where the file should be: nothing can open it as a database.
    std::filesystem::path blocked = dir / "blocked";
    // The inner folder makes the blocked path non-empty; finding it afterwards shows that Open
    // neither removed nor replaced it.
    std::filesystem::create_directories(blocked / "inside");
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(blocked));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_TRUE(DamagedCopies(dir.path()).empty());

    // Open returned false, yet the store must go on taking and giving values for the session.
    Prefs::SetInt("session", 3);
    EXPECT_EQ(Prefs::GetInt("session"), 3);
}

TEST_F(PrefsTest, FirstUseOpensDefaultFileInDataDirectory) {
    Prefs::Close();
    testing_support::TempDir data;
    eng::Application::SetDataPath(data / "nested");
    // No Open has been called since the path was set, so this write has to create the missing
    // "nested" folder and the file in it.
    Prefs::SetInt("lazy", 1);
    EXPECT_EQ(Prefs::Path(), data / "nested" / "prefs.sqlite");
    EXPECT_TRUE(std::filesystem::exists(data / "nested" / "prefs.sqlite"));
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("lazy"), 1);
    // Closed here because the local folder is deleted at the end of this test, before TearDown
    // runs.
    Prefs::Close();
}

}  // namespace
