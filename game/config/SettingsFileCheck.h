#pragma once
// Sets the player's settings file up before a level reads it, so that the
// level can always be played: a missing file gets the defaults; a file that
// cannot be used at all (not a regular file, over the size limit, holding NUL
// bytes, giving no section) is kept aside under a dated name and a fresh
// default file takes its place; an action that is missing or unreadable in
// the "Input" section gets its default back, written to the file, with one
// warning naming it. "Input" stays the file's first section, where the
// input table expects it.
#include <string>
#include <utility>
#include <vector>

#include "game/GameNamespace.h"

namespace Kestrune::Configuration {

using ActionDefaults = std::vector<std::pair<std::string, std::string>>;

struct SettingsSetup {
    bool usable = false;         // a readable file binding every action is on disk
    bool wroteDefaults = false;  // a fresh file with the defaults was written
    std::string movedAside;      // where an unusable file was kept, when one was
    std::vector<std::string> repaired;  // actions that got their default back
};

SettingsSetup SetUpSettingsFile(const std::string& name, const ActionDefaults& defaults);

}  // namespace Kestrune::Configuration
