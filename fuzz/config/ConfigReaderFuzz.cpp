// Feeds arbitrary bytes to the settings-file reader. Beyond "no crash, no
// hang", it checks that whatever the reader keeps survives a write and a
// second read unchanged, with both writers, and runs every stored value
// through the typed parser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/config/ConfigManager.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Log.h"

using Kestrune::Configuration::ConfigManager;
using Kestrune::Configuration::ConfigTable;
using Kestrune::Parser::ParseError;
using Kestrune::Parser::ParsePrimitives;

namespace {

// The table is static and shared by all readers, so it is emptied first; entries left from the
// first read would otherwise hide a key that the written text lost. Returning by value gives the
// caller a copy that later reads do not touch.
ConfigTable ReadBack(const std::string& text) {
    ConfigManager::ConfigDictionary.clear();
    ConfigManager reader;
    reader.ReadFromText(text);
    return ConfigManager::ConfigDictionary;
}

// ParseError is the one accepted way to refuse a text; another exception type escapes and ends the
// run as a finding.
template <class T>
void TryParse(const ParsePrimitives& parser, std::string_view text) {
    try {
        (void)parser.ChangeType<T>(text);
    } catch (const ParseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigManager::ConfigDictionary.clear();
    ConfigManager config;
    config.ReadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    // A copy, because ReadBack below clears and refills the shared table.
    const ConfigTable first = ConfigManager::ConfigDictionary;

    size_t stored = 0;
    for (const auto& [section, keys] : first) stored += keys.size();
    // Sections holding 2 and 3 keys need at least 5 cached names; a surplus is accepted.
    if (config.ConfigKeysCache.size() < stored) std::abort();

    for (bool blankLines : {true, false}) {
        // ReadBack replaced the table in the previous pass, so each pass starts again from the
        // first result. One flag feeds both arguments: the writer runs with both on, then both
        // off.
        ConfigManager::ConfigDictionary = first;
        const std::string text = ConfigManager::DictionaryText(blankLines, blankLines);
        if (!(ReadBack(text) == first)) std::abort();
    }

    const ParsePrimitives parser;
    for (const auto& [section, keys] : first)
        for (const auto& [key, value] : keys) {
            TryParse<int32_t>(parser, value);
            TryParse<uint8_t>(parser, value);
            TryParse<int64_t>(parser, value);
            TryParse<float>(parser, value);
            TryParse<double>(parser, value);
            TryParse<bool>(parser, value);
            TryParse<char32_t>(parser, value);
            TryParse<eng::Color>(parser, value);
            TryParse<eng::KeyCode>(parser, value);
        }
    return 0;
}
