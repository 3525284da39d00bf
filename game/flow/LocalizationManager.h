#pragma once
// The user-interface texts in Chinese ("zh") and English ("en"). One manager
// per process, made on first use from the text resources "zh" and "en";
// lookups answer in the current language and are never cached, so a
// language switch shows on the next lookup.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/GameNamespace.h"
#include "game/flow/LocalizationTable.h"

namespace game {

class LocalizationManager {
public:
    static constexpr const char* chinese = "zh";
    static constexpr const char* english = "en";

    std::string language = english;
    LocalizationDictionary dic1;  // Chinese
    LocalizationDictionary dic2;  // English

    // The process-wide manager. The first call loads both tables, stores the
    // preference "lang" when it is absent (from the host bridge's initial
    // language) and applies the stored language.
    static LocalizationManager& GetInstance();

    // The entry for `key` in the Chinese table when the language is "zh",
    // otherwise in the English table; nothing when absent.
    std::optional<std::string> GetValue(std::string_view key) const;
    // The same as a text: empty when absent.
    std::string Text(std::string_view key) const { return GetValue(key).value_or(std::string()); }

    // Makes `lan` current and stores it in the preference "lang".
    void setLang(const std::string& lan);

    // The language switch: "zh" becomes "en", anything else (absent, "en",
    // an unknown code) becomes "zh"; stored and applied.
    static void SwitchLanguage();

    // Forgets the manager so that the next use loads the tables again (tests).
    static void ResetInstance();

private:
    LocalizationManager();
    static std::unique_ptr<LocalizationManager> _instance;
};

// What a hint, a notice or a tip shows: the entry that has the text itself
// as its key, in the current language, or the text as it is when the table
// has none. Every text shown to the player from code goes through here, so
// a text written in one language reads in the other once it has its entry.
std::string ShownText(std::string_view text);

}  // namespace game
