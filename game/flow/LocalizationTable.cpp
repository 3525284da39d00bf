/*
 * Turns the text of a language table into a map, line by line, checking a line's bytes before any
 * of it is stored. Parse skips a damaged line and goes on, counting the damage and keeping the
 * first problem for one warning at the end. IsValidUtf8 rebuilds each code point just to judge it.
 */
#include "game/flow/LocalizationTable.h"

#include "platform/core/Log.h"

namespace game {

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char c = byte(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // The lead byte fixes the number of continuation bytes and the smallest code point that
        // needs that length.
        if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must exist: E4 BD alone has
        // i = 0, extra = 2 and size 2, and is refused.
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = byte(i + k);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused as overlong.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

LocalizationDictionary LocalizationTable::Parse(std::string_view text, std::string_view tableName) {
    LocalizationDictionary table;

    int damaged = 0;
    std::string firstProblem;
    auto reject = [&](size_t lineNumber, const char* why) {
        if (damaged++ == 0) firstProblem = "line " + std::to_string(lineNumber) + ": " + why;
    };

    size_t start = 0;
    size_t lineNumber = 0;
    // The bound includes size(): after a trailing line feed `start` equals the size, and one more
    // pass sees the empty last entry. A last entry sets `start` to size + 1, which ends the loop.
    while (start <= text.size()) {
        ++lineNumber;
        size_t end = text.find('\n', start);
        bool last = end == std::string_view::npos;
        std::string_view entry = text.substr(start, last ? std::string_view::npos : end - start);
        start = last ? text.size() + 1 : end + 1;
        // A byte-order mark is an editor's habit, not part of a key: at the
        // start of the file, or of a line where tables were joined.
        while (entry.substr(0, 3) == "\xEF\xBB\xBF") entry.remove_prefix(3);

        if (entry.empty()) {
            // An empty file is an empty table, not a damaged one.
            if (!(last && lineNumber == 1)) reject(lineNumber, last ? "line feed after the last entry" : "empty line");
            continue;
        }
        size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            reject(lineNumber, "no '='");
            continue;
        }
        if (equals == 0) {
            reject(lineNumber, "empty key");
            continue;
        }
        if (!IsValidUtf8(entry)) {
            reject(lineNumber, "not UTF-8");
            continue;
        }
        std::string_view key = entry.substr(0, equals);
        std::string_view rest = entry.substr(equals + 1);
        // "a=b=c" gives the key "a" and the value "b". Without a second '=' find returns npos, and
        // substr takes all the rest.
        std::string_view value = rest.substr(0, rest.find('='));
        // The first entry for a key wins; a later one counts as damage.
        if (table.find(key) != table.end()) {
            reject(lineNumber, "key seen before");
            continue;
        }
        table.emplace(std::string(key), std::string(value));
    }

    if (damaged > 0)
        eng::Log::Warning("Localization table '" + std::string(tableName) + "': skipped " + std::to_string(damaged) +
                          " damaged entr" + (damaged == 1 ? "y" : "ies") + " (first at " + firstProblem + ")");
    return table;
}

}  // namespace game
