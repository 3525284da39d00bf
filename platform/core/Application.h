#pragma once
// What the game asks of the machine it runs on: where player data lives,
// quitting, opening a web address, the platform it runs on.
#include <filesystem>
#include <functional>
#include <string>

namespace eng {

enum class RuntimePlatform { LinuxDesktop, Android, Headless };

class Application {
public:
    // The player's data folder: $GAME_DATA_DIR, the --data option, or
    // $XDG_DATA_HOME/horror-game (~/.local/share/horror-game). Created on first use.
    static std::filesystem::path DataPath();
    static void SetDataPath(const std::filesystem::path& path);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isMobile() { return platform() == RuntimePlatform::Android; }

    // Opens an http or https address with the system's handler, without a
    // shell; any other address is refused. False when refused or not started.
    static bool OpenURL(const std::string& url);
    // Where OpenURL sends addresses instead of the system (tests, headless runs).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static void Quit();
};

bool IsWebAddress(const std::string& url);

}  // namespace eng
