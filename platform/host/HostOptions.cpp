/*
 * Turns text from a JSON file and from command-line arguments into typed settings through one
 * parser, HostOptions::Set, so both sources obey the same ranges and spellings. Resolve starts
 * from the defaults, applies the file and then the arguments, and that order is what lets the
 * command line win. A file counts as a whole, while arguments are taken one by one, so a bad
 * argument loses only itself. The key table ties option spellings to file keys and has to stay in
 * step with the branches of Set.
 */
#include "platform/host/HostOptions.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/host/HostCall.h"
#include "platform/net/Json.h"

namespace eng {
namespace {

constexpr size_t kLongestName = 64;
// The error texts in Set repeat this limit as "600", so change them together.
constexpr float kLongestPanelSeconds = 600.0f;
// Checked before the file is read, which bounds the memory a wrong file can take.
constexpr uintmax_t kLargestFile = 64 * 1024;

// ASCII only and independent of the locale; bytes of UTF-8 sequences pass unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The whole text must be one number: "12x" fails because parsing stops before the end, and empty
// or overflowing text fails through ec. `out` is written only on success, so a caller may pass the
// live setting.
bool ParseInt(std::string_view text, int32_t low, int32_t high, int32_t& out) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// strtof needs a terminated string, hence the copy. It also accepts "nan" and "inf"; NaN would
// pass both range comparisons, so isfinite is what turns it away. `out` keeps its value on
// failure.
bool ParseSeconds(std::string_view text, float& out) {
    std::string copy(text);
    char* end = nullptr;
    float value = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0 ||
        value > kLongestPanelSeconds)
        return false;
    out = value;
    return true;
}

bool ParseSwitch(std::string_view text, bool& out) {
    std::string v = Lower(text);
    // The comma expression stores the value and then returns true, so "off" also counts as
    // success.
    if (v == "on" || v == "true" || v == "1" || v == "yes") return out = true, true;
    if (v == "off" || v == "false" || v == "0" || v == "no") return out = false, true;
    return false;
}

// Channel names are compared against fixed strings by the game; keep them to
// plain lower-case tokens.
bool ValidChannel(std::string_view name) {
    if (name.empty() || name.size() > kLongestName) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

bool ValidObjectName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    // The unsigned type matters: with a signed char, UTF-8 bytes from 0x80 up would be negative
    // and fail as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// The text form of a JSON setting, so that files and command lines share one
// parser: numbers and booleans become their usual spelling.
bool JsonToText(const nlohmann::json& value, std::string& out) {
    // Integers must be tested before numbers in general, since is_number is true for them too. An
    // age of 18 becomes "18", which ParseInt accepts; through the double branch it would be
    // "18.000000" and be refused. Null, arrays and objects have no text form.
    if (value.is_string()) out = value.get<std::string>();
    else if (value.is_boolean()) out = value.get<bool>() ? "true" : "false";
    else if (value.is_number_integer()) out = std::to_string(value.get<int64_t>());
    else if (value.is_number()) out = std::to_string(value.get<double>());
    else return false;
    return true;
}

// A new setting needs a row here as well as a branch in Set; without the row, files skip it as
// unknown and the command line ignores it.
const char* const kArgumentKeys[][2] = {
    {"--host", "host"},
    {"--channel", "channel"},
    {"--age", "age"},
    {"--reward", "reward"},
    {"--status", "status"},
    {"--show-guide", "showGuide"},
    {"--reward-seconds", "rewardSeconds"},
    {"--interstitial-seconds", "interstitialSeconds"},
    {"--tip-seconds", "tipSeconds"},
    {"--reward-object", "rewardObject"},
};

bool KnownKey(std::string_view key) {
    for (auto& pair : kArgumentKeys)
        if (key == pair[1]) return true;
    return false;
}

const char* KeyOfOption(std::string_view option) {
    for (auto& pair : kArgumentKeys)
        if (option == pair[0]) return pair[1];
    return nullptr;
}

}  // namespace

const char* HostKindName(HostKind kind) {
    switch (kind) {
        case HostKind::None: return "none";
        case HostKind::Desktop: return "desktop";
        case HostKind::Scripted: return "scripted";
        case HostKind::Android: return "android";
    }
    return "none";
}

std::optional<HostKind> HostKindFromName(std::string_view name) {
    std::string n = Lower(name);
    #ifdef __ANDROID__
    constexpr HostKind kNamed[] = {HostKind::None, HostKind::Desktop, HostKind::Scripted, HostKind::Android};
#else
    // Only a phone build has a Java activity to talk to.
    constexpr HostKind kNamed[] = {HostKind::None, HostKind::Desktop, HostKind::Scripted};
#endif
    // Matching against HostKindName keeps parsing and printing on one spelling. Lower has already
    // folded case, so "Desktop" is accepted.
    for (HostKind kind : kNamed)
        if (n == HostKindName(kind)) return kind;
    return std::nullopt;
}

// A failing call leaves the options as they were, because the branches store a value only after it
// has passed its check. Keys are case-sensitive ("showGuide"), while host, channel and switch
// values are not.
bool HostOptions::Set(std::string_view key, std::string_view value, std::string& error) {
    auto bad = [&](const char* wanted) {
        error = "bad value " + QuoteForLog(value) + " for host setting " + QuoteForLog(key) + ": " + wanted;
        return false;
    };
    if (key == "host") {
        auto parsed = HostKindFromName(value);
        if (!parsed) return bad("none, desktop or scripted");
        kind = *parsed;
    } else if (key == "channel") {
        std::string name = Lower(value);
        if (!ValidChannel(name)) return bad("a short name of letters, digits, '-' and '_'");
        channel = name;
    } else if (key == "age") {
        if (!ParseInt(value, 0, 150, age)) return bad("whole years from 0 to 150");
    } else if (key == "reward") {
        if (!ParseSwitch(value, rewardAvailable)) return bad("on or off");
    } else if (key == "status") {
        if (!ParseInt(value, INT32_MIN, INT32_MAX, status)) return bad("an integer");
    } else if (key == "showGuide") {
        if (!ParseSwitch(value, showGuide)) return bad("on or off");
    } else if (key == "rewardSeconds") {
        if (!ParseSeconds(value, rewardSeconds)) return bad("seconds from 0 to 600");
    } else if (key == "interstitialSeconds") {
        if (!ParseSeconds(value, interstitialSeconds)) return bad("seconds from 0 to 600");
    } else if (key == "tipSeconds") {
        if (!ParseSeconds(value, tipSeconds)) return bad("seconds from 0 to 600");
    } else if (key == "rewardObject") {
        if (!ValidObjectName(value)) return bad("a scene object name");
        rewardObject = std::string(value);
    } else {
        error = "unknown host setting " + QuoteForLog(key);
        return false;
    }
    return true;
}

bool HostOptions::SetOption(std::string_view option, std::string_view value, std::string& error) {
    const char* key = KeyOfOption(option);
    if (!key) {
        error = "unknown host option " + QuoteForLog(option);
        return false;
    }
    return Set(key, value, error);
}

bool HostOptions::IsOption(std::string_view option) { return KeyOfOption(option) != nullptr; }

void HostOptions::LoadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kLargestFile) {
        Log::Error("Host settings " + path.string() + " cannot be read (missing, unreadable or larger than 64 KiB)");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    nlohmann::json root;
    std::string error;
    if (!JsonText::TryParse(text, root, error)) {
        Log::Error("Host settings " + path.string() + " are damaged: " + error);
        return;
    }
    if (!root.is_object()) {
        Log::Error("Host settings " + path.string() + " must be a JSON object");
        return;
    }
    // All or nothing: a file with a bad value changes no setting, so that a
    // half-read file cannot leave a mixture nobody wrote.
    HostOptions updated = *this;
    // Bad values are collected rather than ending the loop, so one console error names them
    // together. With {"age": 20, "status": "x"}, age 20 reaches only `updated`; status then fails
    // and the live age stays as it was.
    std::vector<std::string> problems;
    for (auto& [key, value] : root.items()) {
        if (!KnownKey(key)) {
            Log::Warning("Host settings " + path.string() + ": unknown setting " + QuoteForLog(key) + " skipped");
            continue;
        }
        std::string valueText;
        if (!JsonToText(value, valueText)) {
            problems.push_back(QuoteForLog(key) + " must be a string, number or boolean");
            continue;
        }
        std::string problem;
        if (!updated.Set(key, valueText, problem)) problems.push_back(problem);
    }
    if (!problems.empty()) {
        std::string all;
        for (auto& p : problems) all += (all.empty() ? "" : "; ") + p;
        Log::Error("Host settings " + path.string() + " were not applied: " + all);
        return;
    }
    *this = updated;
}

void HostOptions::ApplyArguments(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg, value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--reward-object=A=B" gives the value "A=B".
        if (auto eq = arg.find('='); eq != std::string_view::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const char* key = KeyOfOption(name);
        if (!key) continue;
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                Log::Error("Command-line option " + std::string(name) + " needs a value");
                continue;
            }
            // The next argument is the value whatever it looks like, which lets "--status -3"
            // work. Advancing i keeps it from being read as an option afterwards.
            value = args[++i];
        }
        std::string error;
        if (!Set(key, value, error)) Log::Error("Command-line option " + std::string(name) + ": " + error);
    }
}

HostOptions HostOptions::Resolve(const std::vector<std::string>& args, const std::filesystem::path& dataDirectory) {
    HostOptions options;
    options.LoadFile(dataDirectory / kFileName);
    options.ApplyArguments(args);
    return options;
}

HostOptions HostOptions::Resolve(const std::vector<std::string>& args) {
    return Resolve(args, Application::DataPath());
}

}  // namespace eng
