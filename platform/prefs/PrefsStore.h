#pragma once
// One preference file on SQLite: string keys mapped to typed values (32-bit
// integers or strings). Every setter is its own committed transaction in WAL
// mode with synchronous=FULL, so a write that returned survives the process
// being killed right after it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

struct SalvagedPref;

class PrefsStore {
public:
    // Opens or creates the file (and its folder). A file that is not a
    // database or is damaged is renamed "<name>.damaged-<time>" with one
    // console error and a fresh store is started in its place, holding the
    // rows that could still be read from the damaged one (the error says
    // how many). When the file
    // cannot be opened at all (no permission, locked) the store lives in
    // memory for this run, again with one console error, and the file is left
    // untouched.
    explicit PrefsStore(std::filesystem::path path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // False while the store runs in memory because the file could not be used.
    bool persistent() const { return persistent_; }

    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::string_view value);
    // Empty when the key is missing or holds the other type.
    std::optional<int32_t> GetInt(std::string_view key);
    std::optional<std::string> GetString(std::string_view key);
    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Folds the write-ahead log back into the main file. Durability does not
    // depend on it; it only keeps the log short.
    bool Checkpoint();

private:
    enum class OpenResult { Ok, Damaged, Unusable };
    OpenResult TryOpen(const std::string& file, std::string& error);
    void MoveDamagedAside();
    // Writes salvaged rows into the open store; how many went in.
    int CopyIn(const std::vector<SalvagedPref>& rows);
    void CloseDatabase();
    bool Prepare(std::string& error);
    bool Fail(const char* what);
    bool Finish(sqlite3_stmt* statement, const char* what);

    std::filesystem::path path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace eng
