/*
 * Keeps typed preferences in one SQLite table, through a single connection and four prepared
 * statements that live as long as it does. The constructor settles where the data goes: the file
 * itself, a fresh file filled with salvaged rows, or memory. After that, each read or write binds
 * a statement, steps it and resets it, so the statement is ready for the next call. A null db_
 * means that nothing could be opened; writes then fail and reads find nothing. No lock is taken
 * here although the statements are shared, so callers must not let calls overlap.
 */
#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsKinds.h"
#include "platform/prefs/PrefsSalvage.h"

namespace eng {
namespace {

// How long SQLite waits on another connection's lock before giving up with SQLITE_BUSY. That code
// is not damage, so a file that is merely locked ends as Unusable and is not moved aside.
constexpr int kBusyTimeoutMs = 2000;

bool IsDamage(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, which is SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void BindKey(sqlite3_stmt* statement, int index, std::string_view key) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, the view may die first.
    sqlite3_bind_text(statement, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Runs a statement that yields at most a single text row (pragmas).
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // The text belongs to the statement and dies with it, so it is copied before the finalize
        // below. An SQL NULL becomes an empty string.
        result = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        result.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    // UTC as 15 characters, eight digits, a dash and six digits, so names sort by time and hold no
    // colon.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Keys are limited so that a runaway caller cannot bloat the file; values are
// bounded by SQLite's own limits.
constexpr size_t kMaxKeyBytes = 4096;

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    // The error code is not examined: without the folder the open below fails and reports the
    // reason.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);

    std::string error;
    OpenResult result = TryOpen(path_.string(), error);
    if (result == OpenResult::Damaged) {
        // Whatever can still be read goes into the fresh file, so a damaged
        // page costs the rows on it and not the whole store.
        const std::vector<SalvagedPref> readable = SalvageReadablePrefs(path_);
        // Salvage reads the file at path_, so it has to come before this move, and the fresh file
        // takes the same path, so it has to come after.
        MoveDamagedAside();
        std::string retryError;
        result = TryOpen(path_.string(), retryError);
        if (result == OpenResult::Ok) {
            const int saved = CopyIn(readable);
            Log::Error("Preferences file " + path_.string() + " was damaged (" + error +
                       "); it was moved aside and " + std::to_string(saved) + " readable " +
                       (saved == 1 ? "preference was" : "preferences were") + " saved into a fresh file");
        } else {
            error += "; a fresh file failed too: " + retryError;
        }
    }
    if (result == OpenResult::Ok) {
        // Set only for a store on disk. The memory store below leaves it false, which Checkpoint
        // relies on.
        persistent_ = true;
        return;
    }
    Log::Error("Preferences file " + path_.string() + " cannot be used (" + error +
               "); preferences are kept in memory for this run only");
    std::string memoryError;
    // If this fails as well, db_ stays null and the object remains usable as a store that holds
    // nothing.
    if (TryOpen(":memory:", memoryError) != OpenResult::Ok) {
        Log::Error("Preferences cannot start even in memory: " + memoryError);
        CloseDatabase();
    }
}

PrefsStore::~PrefsStore() { CloseDatabase(); }

// Leaves either a fully prepared connection with Ok, or no connection with the reason in error.
// Damaged lets the constructor replace the file, so it is returned only for corruption or a table
// that does not fit; other failures are Unusable and leave the file where it is.
PrefsStore::OpenResult PrefsStore::TryOpen(const std::string& file, std::string& error) {
    CloseDatabase();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int code) {
        // The message is owned by the connection and must be copied before closing. SQLite can
        // hand back a handle even when opening failed, so closing is needed here too; the handle
        // is null only if it could not be allocated.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        bool damaged = IsDamage(code);
        CloseDatabase();
        return damaged ? OpenResult::Damaged : OpenResult::Unusable;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Nothing is written until the file is known to be ours and whole: a
    // foreign or damaged file is moved aside exactly as it was found.
    // The quick check reads the header first (garbage shows up as "not a
    // database") and then walks every page, which catches a truncated or
    // scribbled file whose header still looks valid.
    std::string check;
    rc = QueryText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        error = "integrity check: " + check;
        CloseDatabase();
        return OpenResult::Damaged;
    }

    // An existing table named prefs is left as it is, whatever its columns; Prepare is what finds
    // out whether it fits.
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs ("
                      " key TEXT PRIMARY KEY NOT NULL,"
                      " kind INTEGER NOT NULL,"
                      " value NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    if (!Prepare(error)) {
        // A database of some other shape: keep it aside rather than write
        // into it.
        CloseDatabase();
        return OpenResult::Damaged;
    }

    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failed(rc);
    // SQLite answers with the mode now in force and may keep the old one without returning an
    // error. A memory database cannot use WAL and answers "memory", hence the exception.
    if (file != ":memory:" && mode != "wal") {
        error = "journal mode " + mode + " instead of wal";
        CloseDatabase();
        return OpenResult::Unusable;
    }
    std::string ignored;
    rc = QueryText(db_, "PRAGMA synchronous=FULL", ignored);
    if (rc != SQLITE_OK) return failed(rc);
    return OpenResult::Ok;
}

// Doubles as the check of the table's shape: compiling fails if key, kind or value is missing, or
// if key has no unique constraint for ON CONFLICT to use. Statements compiled before a failure are
// left for CloseDatabase.
bool PrefsStore::Prepare(std::string& error) {
    struct Wanted {
        sqlite3_stmt** statement;
        const char* sql;
    } wanted[] = {
        {&set_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (auto& w : wanted) {
        if (sqlite3_prepare_v3(db_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// Can run at any stage and more than once, since finalizing null does nothing and all pointers end
// up null. Statements go first because sqlite3_close_v2 keeps the connection alive while one is
// still unfinalized.
void PrefsStore::CloseDatabase() {
    for (sqlite3_stmt** s : {&set_, &get_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::MoveDamagedAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = path_.string() + ".damaged-" + TimeStamp();
    std::string target = base;
    // A second damaged file within the same second gets "-1" after the time, the next "-2", so
    // earlier ones are kept.
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);

    fs::rename(path_, target, ec);
    if (ec) {
        // Renaming can fail on odd file systems; the file must go either way
        // or the fresh store would open the same damage again.
        Log::Warning("Could not rename damaged preferences file: " + ec.message());
        fs::remove(path_, ec);
    }
    // The log and journal belong to the damaged file; keep them with it so
    // that they are never replayed into the fresh store.
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::path side = path_.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    // The shared-memory file is only an index of the log that SQLite rebuilds, so it is dropped
    // and not kept.
    fs::remove(path_.string() + "-shm", ec);
}

int PrefsStore::CopyIn(const std::vector<SalvagedPref>& rows) {
    if (rows.empty()) return 0;
    // One transaction: the copy is one write, not one synced write per row.
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
    int saved = 0;
    for (const SalvagedPref& row : rows) {
        // Skipped here because the setter would refuse the key and log an error for it.
        if (row.key.size() > kMaxKeyBytes) continue;
        const bool ok = std::holds_alternative<int32_t>(row.value)
                            ? SetInt(row.key, std::get<int32_t>(row.value))
                            : SetString(row.key, std::get<std::string>(row.value));
        if (ok) ++saved;
    }
    // Until the commit succeeds none of the rows are stored, so a failure reports 0 whatever was
    // counted. The rollback ends the transaction, which would otherwise swallow later writes.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return saved;
}

bool PrefsStore::Fail(const char* what) {
    Log::Error(std::string("Preferences: ") + what + " failed: " + (db_ ? sqlite3_errmsg(db_) : "store is closed"));
    return false;
}

// Common end of every write. The reset comes before the result is judged, so a failed statement
// can be used again; it does not drop the bindings, so the copied key and value are cleared
// separately.
bool PrefsStore::Finish(sqlite3_stmt* statement, const char* what) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) return Fail(what);
    return true;
}

// Replaces whatever the key held, even a string, because the upsert rewrites the kind together
// with the value.
bool PrefsStore::SetInt(std::string_view key, int32_t value) {
    if (!db_) return Fail("SetInt");
    if (key.size() > kMaxKeyBytes) return Fail("SetInt (key too long)");
    BindKey(set_, 1, key);
    sqlite3_bind_int(set_, 2, prefs_kind::kInt);
    sqlite3_bind_int64(set_, 3, value);
    return Finish(set_, "SetInt");
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    if (!db_) return Fail("SetString");
    if (key.size() > kMaxKeyBytes) return Fail("SetString (key too long)");
    BindKey(set_, 1, key);
    sqlite3_bind_int(set_, 2, prefs_kind::kString);
    sqlite3_bind_text(set_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return Finish(set_, "SetString");
}

std::optional<int32_t> PrefsStore::GetInt(std::string_view key) {
    if (!db_) return std::nullopt;
    BindKey(get_, 1, key);
    std::optional<int32_t> result;
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_int(get_, 0) == prefs_kind::kInt &&
        sqlite3_column_type(get_, 1) == SQLITE_INTEGER) {
        sqlite3_int64 stored = sqlite3_column_int64(get_, 1);
        // A number outside 32 bits reads as missing and is not cut down: 2147483648 gives an empty
        // result.
        if (stored >= INT32_MIN && stored <= INT32_MAX) result = static_cast<int32_t>(stored);
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return result;
}

std::optional<std::string> PrefsStore::GetString(std::string_view key) {
    if (!db_) return std::nullopt;
    BindKey(get_, 1, key);
    std::optional<std::string> result;
    if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_int(get_, 0) == prefs_kind::kString &&
        sqlite3_column_type(get_, 1) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(get_, 1);
        int bytes = sqlite3_column_bytes(get_, 1);
        // Copied by byte count, so a zero byte inside the value does not end it, and before the
        // reset, which invalidates the text pointer.
        result = std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return result;
}

// Looks at neither kind nor value, so it can be true for a key that GetInt or GetString finds
// empty.
bool PrefsStore::HasKey(std::string_view key) {
    if (!db_) return false;
    BindKey(get_, 1, key);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return found;
}

// Deleting a key that does not exist succeeds, as the statement completes without touching a row.
bool PrefsStore::DeleteKey(std::string_view key) {
    if (!db_) return Fail("DeleteKey");
    BindKey(delete_, 1, key);
    return Finish(delete_, "DeleteKey");
}

bool PrefsStore::DeleteAll() {
    if (!db_) return Fail("DeleteAll");
    return Finish(deleteAll_, "DeleteAll");
}

bool PrefsStore::Checkpoint() {
    if (!db_) return false;
    // A memory store has no log to fold, so there is nothing to do and that counts as success.
    if (!persistent_) return true;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // A passive checkpoint does not wait for other connections and copies what it can. Busy is
    // accepted because the remaining writes are already durable in the log.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) return Fail("Save");
    return true;
}

}  // namespace eng
