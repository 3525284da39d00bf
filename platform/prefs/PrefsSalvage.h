#pragma once
// What can still be read from a damaged preference file. SQLite reads a
// truncated or partly overwritten file up to the damage; the rows it can
// reach are worth keeping before the file is moved aside.
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace eng {

struct SalvagedPref {
    std::string key;
    std::variant<int32_t, std::string> value;
};

// Every well-formed row of the preference table that can be read, each key
// once. The file itself (and its write-ahead log) is left exactly as it
// is: the reading happens on a scratch copy beside it, removed afterwards.
// Nothing readable (not a database, another shape, no room for the copy)
// gives an empty list.
std::vector<SalvagedPref> SalvageReadablePrefs(const std::filesystem::path& damaged);

}  // namespace eng
