// Feeds arbitrary bytes to the reader of the language tables. Beyond "no
// crash, no hang", it checks what the reader promises: every entry kept has
// a key and a text without line feeds, a text without "=", both UTF-8; and
// the entries written back in the table format read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzCheck.h"
#include "game/flow/LocalizationTable.h"

namespace {

constexpr fuzz::Checker Check{"localization table fuzz"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::LocalizationDictionary table = game::LocalizationTable::Parse(text, "fuzz");
    std::string written;
    for (const auto& [key, value] : table) {
        Check(!key.empty(), "an empty key");
        Check(key.find('\n') == std::string::npos && value.find('\n') == std::string::npos, "a line feed kept");
        Check(key.find('=') == std::string::npos && value.find('=') == std::string::npos, "an '=' kept");
        Check(game::IsValidUtf8(key) && game::IsValidUtf8(value), "bytes that are not UTF-8 kept");
        if (!written.empty()) written += '\n';
        written += key + "=" + value;
    }
    Check(game::LocalizationTable::Parse(written, "fuzz") == table, "the table does not read back the same");
    return 0;
}
