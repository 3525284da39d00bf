/*
 * Runs the data folder lookup against a table of environment settings and compares the folder it
 * picks. Each row sets or clears three variables through scoped overrides, which put the old
 * values back before the next row starts.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // A bare pointer, so the name must outlive the object; the literals passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

struct DataDirCase {
    const char* name;
    // nullopt removes the variable, while an empty string leaves it set to nothing.
    std::optional<std::string> gameDataDir, xdgDataHome, home;
    std::string expected;
};

TEST(DataDirectoryTest, ChoosesFolderFromEnvironmentInOrder) {
    const DataDirCase cases[] = {
        {"explicit folder wins", "/data/game", "/xdg", "/home/p", "/data/game"},
        {"XDG data home", std::nullopt, "/xdg", "/home/p", "/xdg/horror-game"},
        {"empty values are unset", "", "", "/home/p", "/home/p/.local/share/horror-game"},
        {"relative XDG is ignored", std::nullopt, "rel/dir", "/home/p", "/home/p/.local/share/horror-game"},
    };
    for (const DataDirCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnvOverride a("GAME_DATA_DIR", c.gameDataDir), b("XDG_DATA_HOME", c.xdgDataHome), h("HOME", c.home);
        EXPECT_EQ(eng::DefaultDataDirectory(), std::filesystem::path(c.expected));
    }
}

}  // namespace
