/*
 * Decides whether a settings file can be kept, must be mended or has to be replaced, and does so.
 * The file is first read into a table of its own and compared with the default bindings; when
 * nothing is wrong, the function returns without writing. Otherwise the shared
 * ConfigManager::ConfigDictionary is reset, loaded again, mended and written back whole. Because
 * that table is emptied and refilled on the way, this has to run before other code relies on its
 * content.
 */
#include "game/config/SettingsFileCheck.h"

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "game/config/ConfigFileIo.h"
#include "game/config/ConfigManager.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Log.h"

namespace Kestrune::Configuration {
namespace {

constexpr const char* kInput = "Input";

// Uses UTC, so the name does not depend on the local time zone. The text is eight digits, a dash
// and six digits, 15 characters, which fits the buffer with its terminator.
std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Why the file cannot be used at all, or "" when it can (or is missing).
// A usable file's sections land in `table`.
std::string Unusable(const std::string& path, bool& exists, ConfigTable& table) {
    // lstat does not follow links, so a symbolic link is judged as a link and fails the
    // regular-file test below, even when it points to a good file.
    struct stat st {};
    exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists) return "";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    const FileRead read = ReadWholeFile(path);
    if (read.status == ReadStatus::TooLarge) return "is larger than " + std::to_string(kMaxConfigFileBytes) + " bytes";
    if (read.status != ReadStatus::Ok) return "cannot be read (" + read.error + ")";
    if (read.contents.find('\0') != std::string::npos) return "holds NUL bytes";
    // The reading rules over a table of its own: the shared one is left alone.
    ConfigTable shared = std::move(ConfigManager::ConfigDictionary);
    // ReadFromText fills the shared table, so it must start empty here whatever the move left
    // behind; the saved content goes back once the result has been taken.
    ConfigManager::ConfigDictionary.clear();
    ConfigManager probe;
    probe.ReadFromText(read.contents);
    table = std::move(ConfigManager::ConfigDictionary);
    ConfigManager::ConfigDictionary = std::move(shared);
    if (table.empty()) return "holds no section";
    return "";
}

// Keeps an unusable file (or folder) beside the fresh one, under a dated name.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    namespace fs = std::filesystem;
    const std::string base = path + ".damaged-" + TimeStamp();
    aside = base;
    std::error_code ec;
    // Two files moved within the same second would share a name, so -1, -2 and so on are tried.
    // symlink_status also sees a link whose target is gone, which plain exists would report as
    // free.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    // A rename works for a folder as well as for a file, and it sets ec afresh, so the lookups
    // above do not affect the result.
    fs::rename(path, aside, ec);
    if (ec) error = ec.message();
    return !ec;
}

// Runs the key parser just to learn whether it throws; the parsed key is dropped.
bool Readable(const std::string& value) {
    try {
        Parser::ParsePrimitives().ParseType<eng::KeyCode>(value);
        return true;
    } catch (const Parser::ParseError&) {
        return false;
    }
}

// The shared table with "Input" first, the other sections after it in their order.
void InputFirst() {
    ConfigTable& table = ConfigManager::ConfigDictionary;
    // The empty test has to come first, because at(0) needs an entry.
    if (table.empty() || table.at(0).first == kInput || !table.contains(kInput)) return;
    ConfigTable ordered;
    // Creating this section first puts it at the front, and the loop adds the rest behind it:
    // Game, Input, Graphic becomes Input, Game, Graphic.
    ordered[kInput] = *table.find(kInput);
    for (const auto& [section, keys] : table)
        if (section != kInput) ordered[section] = keys;
    table = std::move(ordered);
}

}  // namespace

// The result stays not usable on three paths: the name is refused, an unusable file cannot be
// moved away, or the final write fails.
SettingsSetup SetUpSettingsFile(const std::string& name, const ActionDefaults& defaults) {
    SettingsSetup result;
    ConfigManager config;
    // Checked before a path is built from the name, so a refused name touches no file.
    if (!ConfigManager::IsSafeConfigName(name)) {
        eng::Log::Error("Settings: " + eng::QuoteForLog(name) + " is not a plain configuration name; nothing written");
        return result;
    }
    const std::string path = config.GetFileAndPath(name);
    bool exists = false;
    ConfigTable found;
    const std::string problem = Unusable(path, exists, found);
    if (!problem.empty()) {
        std::string error;
        if (!MoveAside(path, result.movedAside, error)) {
            eng::Log::Error("Settings file " + path + " " + problem + " and could not be moved aside: " + error);
            return result;
        }
        // From here on the case is the same as a missing file: no old bindings are consulted and
        // defaults are written.
        exists = false;
    }

    // Every action bound: what is missing or unreadable gets its default.
    const ConfigSection* input = exists ? found.find(kInput) : nullptr;
    // Without a file, input is null and each action lands in the list; that list is cleared again
    // once the defaults are written.
    for (const auto& [action, key] : defaults) {
        const std::string* value = input ? input->find(action) : nullptr;
        if (!value || !Readable(*value)) result.repaired.push_back(action);
    }
    // A file whose bindings are all fine is still rewritten when another section comes before
    // "Input".
    const bool inputFirst = !exists || (!found.empty() && found.at(0).first == kInput);
    if (exists && result.repaired.empty() && inputFirst) {
        result.usable = true;
        return result;
    }

    // Nobody has the file open yet: the shared table becomes exactly its
    // content, mended, and the whole of it is written back.
    ConfigManager::ResetShared();
    config.Setup(false, name);
    for (const auto& [action, key] : defaults) {
        // Tested again on the freshly loaded table, so a binding the player chose and that can be
        // read is kept.
        const std::string* value = ConfigManager::ConfigDictionary[kInput].find(action);
        if (!value || !Readable(*value)) ConfigManager::UpdateDictionary(kInput, action, key);
    }
    InputFirst();
    if (!config.WriteDictionary()) return result;
    result.usable = true;
    if (!exists) {
        result.wroteDefaults = true;
        result.repaired.clear();
        if (result.movedAside.empty())
            eng::Log::Info("Wrote the default settings file " + path);
        else
            eng::Log::Warning("Settings file " + path + " " + problem + "; it was kept as " + result.movedAside +
                              " and the default settings file was written");
        return result;
    }
    for (const std::string& action : result.repaired) {
        // input points into found, which is separate from the shared table, so the unreadable text
        // is still there for the message after the mending.
        const std::string* value = input ? input->find(action) : nullptr;
        eng::Log::Warning("Settings file " + path + ": the binding of " + eng::QuoteForLog(action) +
                          (value ? " could not be read (" + eng::QuoteForLog(*value) + ")" : " was missing") +
                          "; it is bound to its default " + eng::QuoteForLog(ConfigManager::ConfigDictionary[kInput][action]) +
                          " again");
    }
    return result;
}

}  // namespace Kestrune::Configuration
