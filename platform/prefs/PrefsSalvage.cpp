#include "platform/prefs/PrefsSalvage.h"

#include <sqlite3.h>

#include <set>
#include <system_error>

#include "platform/prefs/PrefsKinds.h"

namespace eng {
namespace {

// A damaged page can point anywhere; never read more rows than a store holds.
constexpr int kMostRows = 1'000'000;

namespace fs = std::filesystem;

// A scratch copy of the file and its log, so that opening it (which may fold
// the log in) changes nothing that is kept.
class ScratchCopy {
public:
    explicit ScratchCopy(const fs::path& damaged) : path_(damaged.string() + ".salvage") {
        Remove();
        std::error_code ec;
        fs::copy_file(damaged, path_, ec);
        ok_ = !ec;
        const fs::path wal = damaged.string() + "-wal";
        if (ok_ && fs::exists(wal, ec)) fs::copy_file(wal, path_.string() + "-wal", ec);
    }
    ~ScratchCopy() { Remove(); }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    bool ok() const { return ok_; }
    const fs::path& path() const { return path_; }

private:
    void Remove() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path_.string() + suffix, ec);
    }
    fs::path path_;
    bool ok_ = false;
};

// One pass over the table in rowid order, forwards or backwards: a damaged
// page ends the pass, so reading from both ends reaches rows on either side.
void ReadPass(sqlite3* db, const char* sql, std::set<std::string>& seen, std::vector<SalvagedPref>& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    for (int n = 0; n < kMostRows && sqlite3_step(statement) == SQLITE_ROW; ++n) {
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) continue;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        if (seen.count(key)) continue;
        const int kind = sqlite3_column_int(statement, 1);
        const int type = sqlite3_column_type(statement, 2);
        SalvagedPref pref{key, 0};
        if (kind == prefs_kind::kInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            if (v < INT32_MIN || v > INT32_MAX) continue;
            pref.value = static_cast<int32_t>(v);
        } else if (kind == prefs_kind::kString && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            pref.value = std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 2)));
        } else {
            continue;
        }
        seen.insert(key);
        out.push_back(std::move(pref));
    }
    sqlite3_finalize(statement);
}

}  // namespace

std::vector<SalvagedPref> SalvageReadablePrefs(const fs::path& damaged) {
    std::vector<SalvagedPref> rows;
    std::error_code ec;
    if (!fs::is_regular_file(damaged, ec)) return rows;
    ScratchCopy copy(damaged);
    if (!copy.ok()) return rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // A file shorter than its header says is refused outright unless
        // the schema is writable; on a scratch copy that is harmless, and it
        // lets the reading go up to the missing pages.
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        std::set<std::string> seen;
        ReadPass(db, "SELECT key, kind, value FROM prefs ORDER BY rowid", seen, rows);
        ReadPass(db, "SELECT key, kind, value FROM prefs ORDER BY rowid DESC", seen, rows);
    }
    sqlite3_close_v2(db);
    return rows;
}

}  // namespace eng
