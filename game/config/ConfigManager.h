#pragma once
// The player's settings file: named sections of key/value texts, one file per
// configuration name in the folder "Data" of the player's data folder.
//
//   [Input]
//   Forward "W"
//
//   [Game]
//   Volume "1"
//
// The table, the folder and the file path are shared by every ConfigManager
// of the process: there is one table per running game, and every object
// reads into it and writes all of it. Each object keeps its own name, debug
// flag and the list of key names its own reads found.
#include <string>
#include <string_view>
#include <vector>

#include "game/GameNamespace.h"
#include "game/config/OrderedMap.h"

namespace Kestrune::Configuration {

using ConfigSection = OrderedMap<std::string>;
using ConfigTable = OrderedMap<ConfigSection>;

class ConfigManager {
public:
    // --- Shared by the whole process ------------------------------------
    // Folder of the current file; always ends in "/Data/".
    inline static std::string filepath;
    // Full path of the current file: filepath + name + ".cfg".
    inline static std::string filename;
    inline static ConfigTable ConfigDictionary;
    // Back to the start-up state (tests, a fresh profile).
    static void ResetShared();

    // --- Per object ---------------------------------------------------------
    std::string config;                         // name given to the last Setup
    std::vector<std::string> ConfigKeysCache;   // key names this object's reads found, in file order
    bool showDebug = false;

    // A configuration name is one plain file name: no folder separator, no
    // "." or "..", no NUL, no drive prefix. It may come from the editable
    // preference store, so nothing else is allowed to reach the disk.
    static bool IsSafeConfigName(std::string_view name);

    void Setup(bool debug, const std::string& name);
    void SetupFolder(bool debug, const std::string& folder, const std::string& name);

    void Serialize(const std::string& section, const std::string& key, const std::string& value);
    // The stored value; "" when the section or the key is absent (values are never empty).
    std::string Deserialize(const std::string& section, const std::string& key) const;

    bool ContainsSection(const std::string& section) const;
    bool ContainsSectionKey(const std::string& section, const std::string& key) const;
    bool ContainsKeyValue(const std::string& section, const std::string& key, const std::string& value) const;
    int GetSectionKeys(const std::string& section) const;

    void RemoveSectionKey(const std::string& section, const std::string& key);
    void RemoveSection(const std::string& section);

    bool ExistFile(const std::string& name) const;
    bool ExistFileInFolder(const std::string& name, const std::string& folder) const;
    bool ExistFileWithPath(const std::string& path, const std::string& name) const;
    std::string GetDataPath() const;
    std::string GetFileAndPath(const std::string& name) const;
    std::string GetFileAndPathFolder(const std::string& name, const std::string& folder) const;
    void RemoveFile(const std::string& name);
    void DuplicateFile(const std::string& name, const std::string& newName);

    // --- Steps of the above, open for tests and the fuzzer -------------------
    // Reads the current file into the table by the reading rules.
    void ReadFromConfig();
    // The reading rules over a file's bytes: any bytes at all are accepted.
    void ReadFromText(std::string_view text);
    static void UpdateDictionary(const std::string& section, const std::string& key, const std::string& value);
    // The writer after a change: a blank line between sections. False (with
    // one console error) when the file could not be written.
    bool WriteDictionary();
    // The writer after a removal: no blank lines.
    void ReplaceValues();
    // The file text either writer produces for the current table.
    static std::string DictionaryText(bool blankLines, bool leadingBlankLine);

private:
    void Debug(const std::string& text) const;
    bool SetupAt(bool debug, const std::string& folderPath, const std::string& name);
    bool WriteFile(const std::string& text);
};

}  // namespace Kestrune::Configuration
