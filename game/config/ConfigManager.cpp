/*
 * Keeps the settings in one process-wide table and rewrites the whole file from it after an entry
 * is saved or removed. Setup checks the name, sets the shared path and merges the file's entries
 * through ReadFromConfig and ReadFromText. Lookups answer from the table, though the Contains
 * calls first ask that the configured file exists on disk. Serialize and the removals change the
 * table and then write it through DictionaryText and WriteFile, which refuses to save before a
 * setup has set the path.
 */
#include "game/config/ConfigManager.h"

#include <filesystem>
#include <system_error>

#include "game/config/ConfigFileIo.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "game/config/TextTrim.h"
#include "platform/ui/Utf8.h"

namespace Kestrune::Configuration {
namespace {

constexpr std::string_view kLineEnd = "\n";
using Kestrune::Parser::Trim;

// The search resumes behind the inserted text, so a replacement is not searched again. The
// searched text must not be empty.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Broken byte sequences become U+FFFD, so the table only ever holds valid text.
std::string ValidUtf8(std::string_view bytes) {
    bool plain = true;
    for (unsigned char c : bytes)
        if (c >= 0x80) {
            plain = false;
            break;
        }
    if (plain) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) eng::AppendUtf8(out, eng::DecodeUtf8(bytes, pos));
    return out;
}

// Trailing slashes go because callers append parts that begin with "/": "save/" becomes "save" and
// then "save/Data/".
std::string DataFolder() {
    std::string root = eng::Application::DataPath().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// The folder part of SetupFolder and friends; "" when it would leave the data folder.
bool FolderPart(const std::string& folder, std::string& out) {
    // An empty folder, or one of separators alone, gives "" and means the data folder itself.
    // Otherwise the result has one leading slash and no trailing one: "/Mods/" is checked as
    // "Mods/" and, once accepted, becomes "/Mods".
    std::string_view f = folder;
    while (!f.empty() && (f.front() == '/' || f.front() == '\\')) f.remove_prefix(1);
    if (f.empty()) {
        out.clear();
        return true;
    }
    if (!eng::IsSafeRelativePath(std::string(f))) return false;
    out = "/" + std::string(f);
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\')) out.pop_back();
    return true;
}

// A byte order mark does not count as content of the line. A missing or unreadable file gives
// false, so a new file starts without a blank line.
bool FirstLineNotEmpty(const std::string& path) {
    FileRead existing = ReadWholeFile(path);
    if (existing.status != ReadStatus::Ok) return false;
    std::string_view text = existing.contents;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return !text.empty() && text.front() != '\n' && text.front() != '\r';
}

}  // namespace

void ConfigManager::ResetShared() {
    filepath.clear();
    filename.clear();
    ConfigDictionary.clear();
}

bool ConfigManager::IsSafeConfigName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given because the NUL in the literal would otherwise end the text, and that
    // character would go unchecked.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    return true;
}

void ConfigManager::Debug(const std::string& text) const {
    if (showDebug) eng::Log::Info(text);
}

// A refused name returns before the shared path is touched, so the previous file stays current.
// The table is not cleared: entries read now overwrite those with the same section and key, and
// the others remain. A missing file is not created here; the first successful save writes it.
bool ConfigManager::SetupAt(bool debug, const std::string& folderPath, const std::string& name) {
    showDebug = debug;
    if (!IsSafeConfigName(name)) {
        eng::Log::Error("Refused the configuration name \"" + name +
                        "\": it must be a plain file name inside the Data folder");
        return false;
    }
    filepath = folderPath + "/Data/";
    filename = filepath + name + ".cfg";
    std::error_code ec;
    std::filesystem::create_directories(filepath, ec);
    if (ec) eng::Log::Error("Cannot create the settings folder '" + filepath + "': " + ec.message());
    const bool exists = FileExists(filename);
    if (exists) ReadFromConfig();
    Debug("<color=green>Config File Setup:</color> " + filename);
    if (!exists) Debug("<color=red>Config File Not Found:</color> " + filename);
    return true;
}

void ConfigManager::Setup(bool debug, const std::string& name) {
    // Only an accepted name is kept, because the Contains calls look this name up in the Data
    // folder.
    if (SetupAt(debug, DataFolder(), name)) config = name;
}

void ConfigManager::SetupFolder(bool debug, const std::string& folder, const std::string& name) {
    std::string part;
    if (!FolderPart(folder, part)) {
        showDebug = debug;
        eng::Log::Error("Refused the settings folder \"" + folder + "\": it must stay inside the data folder");
        return;
    }
    SetupAt(debug, DataFolder() + part, name);
}

// A missing file is normal and stays silent; other failures are logged. Either way the table keeps
// what it had.
void ConfigManager::ReadFromConfig() {
    FileRead read = ReadWholeFile(filename);
    if (read.status == ReadStatus::Missing) return;
    if (read.status != ReadStatus::Ok) {
        eng::Log::Error("Settings file not read: " + read.error);
        return;
    }
    ReadFromText(read.contents);
}

// "[Game]" selects the section, and a line such as Volume "1" splits at its quotes into the key
// Volume and the value 1. Without a closing quote the value runs to the end of the line; text
// after a closing quote is ignored. Entries lacking a section, key or value are skipped. When a
// key repeats within a section, the last value wins.
void ConfigManager::ReadFromText(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::string text = ValidUtf8(bytes);
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line = std::string_view(text).substr(pos, end - pos);
        pos = end;
        // A carriage return followed by a line feed is one line end, so pos moves by 2; either one
        // alone moves it by 1.
        if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;

        line = Trim(line);
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        size_t open = line.find('"');
        if (open == std::string_view::npos) continue;
        size_t close = line.find('"', open + 1);
        std::string_view key = Trim(line.substr(0, open));
        std::string_view value =
            Trim(line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
        if (section.empty() || key.empty() || value.empty()) continue;
        UpdateDictionary(section, std::string(key), std::string(value));
        // Names are added across sections and repeated reads, so the same name can appear more
        // than once.
        ConfigKeysCache.emplace_back(key);
    }
}

void ConfigManager::UpdateDictionary(const std::string& section, const std::string& key, const std::string& value) {
    ConfigDictionary[section][key] = value;
}

// Blank lines go between sections, and before the first one only when leadingBlankLine is set too;
// with blankLines false that second flag has no effect.
std::string ConfigManager::DictionaryText(bool blankLines, bool leadingBlankLine) {
    std::string out;
    bool first = true;
    for (const auto& [section, keys] : ConfigDictionary) {
        if (blankLines && (!first || leadingBlankLine)) out += kLineEnd;
        first = false;
        out += "[" + section + "]";
        out += kLineEnd;
        for (const auto& [key, value] : keys) {
            out += key + " \"" + value + "\"";
            out += kLineEnd;
        }
    }
    return out;
}

bool ConfigManager::WriteFile(const std::string& text) {
    if (filename.empty()) {
        eng::Log::Error("Settings not saved: no configuration file was set up");
        return false;
    }
    std::string error;
    if (WriteFileAtomically(filename, text, &error)) return true;
    eng::Log::Error("Settings not saved: " + error);
    return false;
}

bool ConfigManager::WriteDictionary() {
    // The old file's first line is read while the text is being built, before WriteFile replaces
    // that file.
    return WriteFile(DictionaryText(true, !filename.empty() && FirstLineNotEmpty(filename)));
}

void ConfigManager::ReplaceValues() { WriteFile(DictionaryText(false, false)); }

// The table changes before the file is written, so after a failed write Deserialize still returns
// the new value.
void ConfigManager::Serialize(const std::string& section, const std::string& key, const std::string& value) {
    if (section.empty()) return Debug("<color=yellow>Add section name!</color>");
    if (key.empty()) return Debug("<color=yellow>Add key name!</color>");
    // The reader skips empty values, so such an entry would vanish on the next read, and "" from
    // Deserialize already means absent.
    if (value.empty()) return Debug("<color=yellow>Add key value!</color>");
    // A name or value that the reader would cut differently would damage the
    // lines around it on the next read.
    if (section.find_first_of("\r\n") != std::string::npos || key.find_first_of("\"\r\n") != std::string::npos ||
        value.find('"') != std::string::npos) {
        eng::Log::Error("Settings not saved: [" + section + "] " + key +
                        " holds a double quote or a line break that the file cannot store");
        return;
    }
    // Line breaks in a value become spaces instead of being refused, which keeps the entry on one
    // line: "a\nb" is stored as "a b".
    std::string stored = ReplaceAll(value, kLineEnd, " ");
    stored = ReplaceAll(std::move(stored), "\r\n", " ");
    // A lone carriage return ends a line for the reader too.
    stored = ReplaceAll(std::move(stored), "\r", " ");
    UpdateDictionary(section, key, stored);
    WriteDictionary();
}

std::string ConfigManager::Deserialize(const std::string& section, const std::string& key) const {
    const ConfigSection* keys = ConfigDictionary.find(section);
    if (!keys) {
        Debug("<color=yellow>No section with this name found</color>");
        return {};
    }
    const std::string* value = keys->find(key);
    if (!value) {
        Debug("<color=yellow>No key in this section found</color>");
        return {};
    }
    return *value;
}

// The file is tested on disk first, so the answer is false without a usable config name or after
// the file was removed, even while the table still holds the section.
bool ConfigManager::ContainsSection(const std::string& section) const {
    if (!ExistFile(config)) return false;
    return ConfigDictionary.contains(section);
}

bool ConfigManager::ContainsSectionKey(const std::string& section, const std::string& key) const {
    if (!ExistFile(config)) return false;
    const ConfigSection* keys = ConfigDictionary.find(section);
    return keys && keys->contains(key);
}

bool ConfigManager::ContainsKeyValue(const std::string& section, const std::string& key,
                                     const std::string& value) const {
    if (!ExistFile(config)) return false;
    const ConfigSection* keys = ConfigDictionary.find(section);
    if (!keys) return false;
    const std::string* stored = keys->find(key);
    // The value matches anywhere in the stored text: "1" is found in "10", and an empty value is
    // found in any stored one.
    return stored && stored->find(value) != std::string::npos;
}

int ConfigManager::GetSectionKeys(const std::string& section) const {
    const ConfigSection* keys = ConfigDictionary.find(section);
    return keys ? static_cast<int>(keys->size()) : 0;
}

void ConfigManager::RemoveSectionKey(const std::string& section, const std::string& key) {
    ConfigSection* keys = ConfigDictionary.find(section);
    if (!keys || !keys->contains(key)) return;
    // The section goes with its last key, so no header without entries is written.
    if (keys->size() == 1) {
        ConfigDictionary.erase(section);
    } else {
        keys->erase(key);
    }
    ReplaceValues();
}

void ConfigManager::RemoveSection(const std::string& section) {
    if (!ConfigDictionary.erase(section)) return;
    ReplaceValues();
}

std::string ConfigManager::GetDataPath() const { return DataFolder() + "/Data/"; }

std::string ConfigManager::GetFileAndPath(const std::string& name) const { return GetDataPath() + name + ".cfg"; }

std::string ConfigManager::GetFileAndPathFolder(const std::string& name, const std::string& folder) const {
    std::string part;
    if (!FolderPart(folder, part)) part = "/";  // never names a place outside the data folder
    return DataFolder() + part + "/Data/" + name + ".cfg";
}

bool ConfigManager::ExistFile(const std::string& name) const {
    return IsSafeConfigName(name) && FileExists(GetFileAndPath(name));
}

bool ConfigManager::ExistFileInFolder(const std::string& name, const std::string& folder) const {
    std::string part;
    // The folder is checked here as well because GetFileAndPathFolder turns a refused folder into
    // the data folder itself, and a file there would count as found.
    return IsSafeConfigName(name) && FolderPart(folder, part) && FileExists(GetFileAndPathFolder(name, folder));
}

bool ConfigManager::ExistFileWithPath(const std::string& path, const std::string& name) const {
    // The path is joined as it stands, so it must end in a separator.
    return IsSafeConfigName(name) && FileExists(path + name + ".cfg");
}

// Works in the folder of the last accepted setup. The table is left alone, so if this was the
// current file, the next Serialize writes it again with everything the table holds.
void ConfigManager::RemoveFile(const std::string& name) {
    if (!IsSafeConfigName(name)) {
        eng::Log::Error("Refused to remove the settings file \"" + name + "\": not a plain file name");
        return;
    }
    const std::string path = filepath + name + ".cfg";
    if (!filepath.empty() && FileExists(path)) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec) {
            eng::Log::Error("Cannot remove '" + path + "': " + ec.message());
            return;
        }
        Debug("<color=red>Config File Removed:</color> " + path);
    } else {
        Debug("<color=yellow>Config File Not Found:</color> " + path);
    }
}

void ConfigManager::DuplicateFile(const std::string& name, const std::string& newName) {
    if (!IsSafeConfigName(name) || !IsSafeConfigName(newName)) {
        eng::Log::Error("Refused to copy the settings file \"" + name + "\" to \"" + newName +
                        "\": not plain file names");
        return;
    }
    const std::string from = filepath + name + ".cfg";
    if (filepath.empty()) return Debug("<color=yellow>Config File Not Found:</color> " + from);
    std::string error;
    switch (CopyFileNoReplace(from, filepath + newName + ".cfg", &error)) {
        case CopyStatus::Copied:
        case CopyStatus::TargetExists:
            break;
        case CopyStatus::SourceMissing:
            Debug("<color=yellow>Config File Not Found:</color> " + from);
            break;
        case CopyStatus::Failed:
            eng::Log::Error("Cannot copy the settings file: " + error);
            break;
    }
}

}  // namespace Kestrune::Configuration
