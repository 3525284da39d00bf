#pragma once
// The game's preference store: progress, coins, choices. One store for the
// whole process; it opens "prefs.sqlite" in the data folder on first use
// unless Open() named another file first. Values are typed: an integer key
// read as a string (or the reverse) gives the default.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    static constexpr const char* kDefaultFileName = "prefs.sqlite";

    // Makes `path` the process-wide store, closing the one open before.
    // Returns false when the file could not be used and the store fell back
    // to memory for this run (the reason is on the console).
    static bool Open(const std::filesystem::path& path);
    // Closes the store; the next use opens the default file again.
    static void Close();
    // The file in use (opening the default one if nothing is open yet).
    static std::filesystem::path Path();

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key) { return GetInt(key, 0); }
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key) { return GetString(key, ""); }
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write is already durable when its setter returns; Save only folds
    // the write-ahead log into the main file.
    static void Save();
};

}  // namespace eng
