#pragma once
// The two preferences that choose the settings file: "GameConfig" (the name
// chosen in the menu) and "UsePlayerPrefs" ("True" or "False": prefer that
// name). Anyone can edit the preference store, so a stored name that is not
// a plain file name is refused here, with one console error, before it can
// reach the disk.
#include <optional>
#include <string>

#include "game/GameNamespace.h"

namespace game {

// The settings file's own default name (not a preference key).
inline constexpr const char* kDefaultConfigName = "GameConfig";

// The stored "GameConfig"; "" when nothing is stored; `fallback` when the
// stored text is not a usable configuration name.
std::string StoredConfigName(const std::string& fallback);

// Stores the chosen file's name with the flag that prefers it.
void StoreConfigChoice(const std::string& configName, bool usePlayerPrefs);

// The stored "UsePlayerPrefs" as a truth value; nothing when it is not
// stored, or (with one console error) when it is not "True" or "False".
std::optional<bool> StoredUsePlayerPrefs();

}  // namespace game
