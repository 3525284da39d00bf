/*
 * Keeps the data folder, platform and URL opener in one static state that the setters overwrite.
 * The data folder is chosen once, on first need, unless SetDataPath came first. OpenURL checks the
 * address, then hands it to the opener if one is set, and otherwise starts xdg-open, or does
 * nothing in a headless run. Quit passes the request to the current World.
 */
#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/World.h"

extern char** environ;

namespace eng {

namespace {
struct AppState {
    std::filesystem::path dataPath;
    bool dataPathSet = false;
    RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
    std::function<bool(const std::string&)> opener;
};
AppState& AppStore() {
    static AppState s;
    return s;
}
}  // namespace

std::filesystem::path Application::DataPath() {
    auto& s = AppStore();
    if (!s.dataPathSet) {
        // The first usable variable wins, and XDG_DATA_HOME counts only as an absolute path. With
        // just HOME=/home/player the folder is /home/player/.local/share/horror-game.
        if (const char* env = std::getenv("GAME_DATA_DIR"); env && *env) {
            s.dataPath = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
            s.dataPath = std::filesystem::path(xdg) / "horror-game";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            s.dataPath = std::filesystem::path(home) / ".local" / "share" / "horror-game";
        } else {
            s.dataPath = std::filesystem::current_path() / "userdata";
        }
        s.dataPathSet = true;
    }
    std::error_code ec;
    // Runs on each call, so a folder deleted meanwhile is made again. A failure stays in ec and
    // the path is returned all the same.
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void Application::SetDataPath(const std::filesystem::path& path) {
    AppStore().dataPath = path;
    AppStore().dataPathSet = true;
}

RuntimePlatform Application::platform() { return AppStore().platform; }
void Application::SetPlatform(RuntimePlatform p) { AppStore().platform = p; }

bool IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;  // no control characters
    return true;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { AppStore().opener = std::move(opener); }

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("Refused to open an address that is not http or https: '" + url + "'");
        return false;
    }
    Log::Info("Open address: " + url);
    // Comes before the headless test, so an opener receives addresses on that platform too.
    if (AppStore().opener) return AppStore().opener(url);
    if (platform() == RuntimePlatform::Headless) return true;
    // The address is one argument of xdg-open: no shell ever reads it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Success means that the process was started, not that the address was opened.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Could not start xdg-open for " + url);
        return false;
    }
    return true;
}

void Application::Quit() {
    Log::Info("Application quit requested");
    World::Current().Quit();
}

}  // namespace eng
