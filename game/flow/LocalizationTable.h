#pragma once
// The text format of the language tables: entries separated by a line feed,
// each "key=text". The text ends at the line feed or at a second "=", so it
// cannot hold "="; keys are taken exactly as written, less a byte-order mark
// at the start of a line (tables joined from files that each had one).
#include <map>
#include <string>
#include <string_view>

namespace game {

using LocalizationDictionary = std::map<std::string, std::string, std::less<>>;

class LocalizationTable {
public:
    // Every sound entry of `text`. Damaged entries (no "=", an empty key, an
    // empty line or a trailing line feed, a key seen before, bytes that are
    // not UTF-8) are skipped; a table with any of them gives one console
    // warning naming `tableName`, the count and the first damaged line.
    static LocalizationDictionary Parse(std::string_view text, std::string_view tableName);
};

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace game
