/*
 * Resolves the data folder from environment variables tried in turn, an empty one counting as
 * unset; it only computes a path and creates nothing.
 */
#include "platform/prefs/DataDirectory.h"

#include <cstdlib>

namespace eng {
namespace {
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

std::filesystem::path DefaultDataDirectory() {
    namespace fs = std::filesystem;
    // Taken exactly as given: no subfolder is appended, and a relative path is accepted.
    if (const char* dir = NonEmptyEnv("GAME_DATA_DIR")) return fs::path(dir);
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        fs::path base(xdg);
        if (base.is_absolute()) return base / "horror-game";
    }
    if (const char* home = NonEmptyEnv("HOME")) return fs::path(home) / ".local" / "share" / "horror-game";
    return fs::current_path();
}

}  // namespace eng
