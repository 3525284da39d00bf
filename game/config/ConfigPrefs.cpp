/*
 * Reads and writes the stored choice of settings file, passing a stored name through
 * ConfigManager::IsSafeConfigName and a stored flag through ParsePrimitives before a caller can
 * act on either.
 */
#include "game/config/ConfigPrefs.h"

#include "game/config/ConfigManager.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Log.h"
#include "game/flow/ProgressKeys.h"

namespace game {

std::string StoredConfigName(const std::string& fallback) {
    if (!ProgressKeys::HasGameConfig()) return {};
    std::string name = ProgressKeys::GameConfig();
    if (name.empty()) return name;  // no file has an empty name: the usual fallbacks apply
    if (Kestrune::Configuration::ConfigManager::IsSafeConfigName(name)) return name;
    Log::Error("The preference \"GameConfig\" does not hold a plain configuration name; using \"" + fallback +
               "\" instead");
    return fallback;
}

std::optional<bool> StoredUsePlayerPrefs() {
    if (!ProgressKeys::HasUsePlayerPrefs()) return std::nullopt;
    try {
        // ParseType throws on text it cannot read; the handler turns that into nullopt, so a
        // caller such as InputController::Start keeps the flag it already has.
        return Kestrune::Parser::ParsePrimitives().ParseType<bool>(ProgressKeys::UsePlayerPrefsText());
    } catch (const Kestrune::Parser::ParseError& e) {
        Log::Error(std::string("The preference \"UsePlayerPrefs\": ") + e.what());
        return std::nullopt;
    }
}

void StoreConfigChoice(const std::string& configName, bool usePlayerPrefs) {
    ProgressKeys::SetGameConfig(configName, usePlayerPrefs);
}

}  // namespace game
