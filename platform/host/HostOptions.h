#pragma once
// Start-up settings of the host channel: which channel to use and what the
// desktop stand-in answers. Defaults, then host.json in the data folder,
// then command-line options, each later source overriding the earlier.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Android is the Java activity of a phone build; other builds have none.
enum class HostKind { None, Desktop, Scripted, Android };

const char* HostKindName(HostKind kind);
std::optional<HostKind> HostKindFromName(std::string_view name);

struct HostOptions {
    static constexpr const char* kFileName = "host.json";

#ifdef __ANDROID__
    HostKind kind = HostKind::Android;
#else
    HostKind kind = HostKind::None;
#endif
    // What the desktop host answers.
    std::string channel = "hw";  // "getChannel"
    int32_t age = 18;            // "getAge", years
    bool rewardAvailable = true; // "getReward"; also whether a rewarded video can play
    int32_t status = 0;          // "getStatus"
    bool showGuide = false;      // "getShowGuide"
    // How long the desktop host's stand-in panels stay up, in real seconds.
    float rewardSeconds = 5.0f;
    float interstitialSeconds = 3.0f;
    float tipSeconds = 2.0f;
    // The scene object the host addresses "RewardSuccess" to.
    std::string rewardObject = "RewardNode";

    // Reads a settings file. A missing file changes nothing and is not an
    // error; a damaged file or a bad value gives one console error and leaves
    // the settings it could not read as they were. Unknown keys are warned
    // about and skipped.
    void LoadFile(const std::filesystem::path& path);
    // Applies "--host KIND", "--channel NAME", "--age YEARS",
    // "--reward on|off", "--status N", "--show-guide on|off",
    // "--reward-seconds S", "--interstitial-seconds S", "--tip-seconds S",
    // "--reward-object NAME" (also written "--name=value"). Other arguments
    // belong to other parts of the game and are skipped; a bad value gives
    // one console error and keeps the setting as it was.
    void ApplyArguments(const std::vector<std::string>& args);

    // Defaults < dataDirectory/host.json < args.
    static HostOptions Resolve(const std::vector<std::string>& args, const std::filesystem::path& dataDirectory);
    // The same with the game's data folder.
    static HostOptions Resolve(const std::vector<std::string>& args);

    // Sets one setting from text, by its file key ("channel", "age", ...).
    // False with `error` filled when the key is unknown or the value bad.
    bool Set(std::string_view key, std::string_view value, std::string& error);
    // The same by command-line option ("--channel", "--age", ...).
    bool SetOption(std::string_view option, std::string_view value, std::string& error);
    static bool IsOption(std::string_view option);
};

}  // namespace eng
