#include "app/runtime/Options.h"

#include "platform/core/Application.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/host/HostOptions.h"

namespace app {

namespace {
// Takes a whole string from 0 to 100000000 and leaves `out` alone on failure. "12x" fails because
// parsing stops at the x, and a number too big for long comes back clamped, which is still above
// the limit. Refusing negatives keeps -1 free to mean that an option was not given.
bool ToInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}
// Zero passes, so a caller that needs more than 0 must test for it. The finite check turns away
// "inf", "nan" and overflows such as "1e999"; the test for negatives alone would let NaN through.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}
// The channel names the game's menus tell apart. The host may answer any
// other name, and the game then takes the path it takes for every other
// channel, so an unknown name is allowed, with a word in case of a typo.
constexpr const char* kKnownChannels[] = {"none", "hw", "oppo", "vivo", "hwedu", "overseas"};

// Compares a lowercased copy, so "HW" matches "hw"; the caller still passes the name on as it was
// typed. Only A to Z are folded, independent of the locale.
bool KnownChannel(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const char* known : kKnownChannels)
        if (lower == known) return true;
    return false;
}

}  // namespace

std::string UsageText() {
    return "usage: horror [options]\n"
           "  --headless            no window, no GL, silent sound; fixed frame time\n"
           "  --scene NAME          start in this scene (default: the first of assets/build.json)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --script FILE         play an input script (see README)\n"
           "  --screenshot FILE     render and write a PNG after the last frame\n"
           "  --frame-time S        headless frame time (default 1/60)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --fullscreen          start in full screen\n"
           "  --gles                draw on an OpenGL ES 3.0 context, as on a phone\n"
           "  --touch               show the on-screen controls\n"
           "  --safe-area L,T,R,B   keep the interface this many pixels from the left, top, right\n"
           "                        and bottom edges, as a phone's notch and bars do\n"
           "  --data DIR            player data folder (default $XDG_DATA_HOME/horror-game)\n"
           "  --assets DIR          assets folder (default ./assets)\n"
           "  --world-clock-url URL the time service of the timed unlock, or off for the device clock\n"
           "                        (a headless run uses the device clock unless this names one)\n"
           "  --host KIND           host activity: none, desktop, scripted (default: host.json, else none)\n"
           "  --channel NAME --age N --reward on|off --status N --show-guide on|off\n"
           "  --reward-seconds S --interstitial-seconds S --tip-seconds S --reward-object NAME\n"
           "                        what the desktop host answers and how long its panels stay\n"
           "  --quiet               echo only warnings and errors\n"
           "  --soak S              a random player plays for S seconds of game time (headless);\n"
           "                        fails on any console error\n"
           "  --seed N              the soak's seed (default: one from the clock, printed)\n"
           "  --wall-limit S        end a soak after S seconds of wall time\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    // A repeated option overwrites its field, so the last one wins, while hostArgs and warnings
    // keep growing in the order given.
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop does not read it again as an option. The next
        // word is taken whatever it looks like, even if it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--touch") o.touch = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--gles") o.gles = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--data") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--assets") { if (!value(o.assetsDir)) return std::nullopt; }
        else if (a == "--world-clock-url") {
            if (!value(o.worldClockUrl)) return std::nullopt;
            if (o.worldClockUrl != "off" && !eng::IsWebAddress(o.worldClockUrl)) {
                error = "--world-clock-url is an http or https address, or off";
                return std::nullopt;
            }
        }
        else if (a == "--host") {
            if (!value(o.host)) return std::nullopt;
            if (o.host != "none" && o.host != "desktop" && o.host != "scripted") {
                error = "--host is none, desktop or scripted, not " + eng::QuoteForLog(o.host);
                return std::nullopt;
            }
            // The kind is kept twice: in `host`, and as a pair in hostArgs beside the other host
            // settings.
            o.hostArgs.push_back(a);
            o.hostArgs.push_back(o.host);
        } else if (eng::HostOptions::IsOption(a)) {
            if (!value(v)) return std::nullopt;
            // Checked here so that a bad value stops the run like any other
            // bad argument instead of being dropped later with a console line.
            eng::HostOptions check;
            std::string problem;
            // `check` lives for this one option, so each setting is judged alone and not against
            // the others; only the text of the pair is kept.
            if (!check.SetOption(a, v, problem)) {
                error = a + ": " + problem;
                return std::nullopt;
            }
            if (a == "--channel" && !KnownChannel(v))
                o.warnings.push_back("--channel " + eng::QuoteForLog(v) +
                                     " is none of the channels the menus know (none, hw, oppo, vivo, hwedu, "
                                     "overseas); the game treats it as any other channel");
            o.hostArgs.push_back(a);
            o.hostArgs.push_back(v);
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero is allowed and differs from leaving the option out: GameRuntime::Bounded treats
            // 0 as a bound already reached, so no frame is stepped, whereas -1 means no bound.
            if (!ToInt(v, o.frames)) {
                error = "--frames needs a whole number, not " + eng::QuoteForLog(v);
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ToDouble(v, o.seconds)) {
                error = "--seconds needs a number, not " + eng::QuoteForLog(v);
                return std::nullopt;
            }
        } else if (a == "--soak" || a == "--wall-limit") {
            if (!value(v)) return std::nullopt;
            double& target = a == "--soak" ? o.soakSeconds : o.soakWallLimit;
            if (!ToDouble(v, target) || target <= 0) {
                error = a + " needs a number of seconds above 0, not " + eng::QuoteForLog(v);
                return std::nullopt;
            }
            // The soak steps a fixed frame time so that a seed replays.
            if (a == "--soak") o.headless = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE
            // would make a good seed look too big.
            errno = 0;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // The minus sign needs its own test because strtoull accepts it and wraps: "-1" would
            // become 18446744073709551615.
            if (v.empty() || v[0] == '-' || *end || errno == ERANGE) {
                error = "--seed needs a whole number, not " + eng::QuoteForLog(v);
                return std::nullopt;
            }
            o.seed = seed;
            // Tells --seed 0 from no seed at all, since `seed` is 0 in both cases.
            o.seedGiven = true;
        } else if (a == "--frame-time") {
            double ft = 0;
            if (!value(v)) return std::nullopt;
            // The range is checked on the double before it is narrowed to float; 0 is refused and
            // exactly 1 is accepted.
            if (!ToDouble(v, ft) || ft <= 0 || ft > 1) {
                error = "--frame-time needs a number of seconds between 0 and 1, not " + eng::QuoteForLog(v);
                return std::nullopt;
            }
            o.frameTime = static_cast<float>(ft);
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            // Only the form is judged here. Whether the margins leave enough of the screen is
            // found out in GameRuntime::Start, which compares what the input layer kept with what
            // was asked.
            const auto margins = eng::ParseSafeArea(v);
            if (!margins) {
                error = "--safe-area needs four whole numbers of pixels, LEFT,TOP,RIGHT,BOTTOM, not " +
                        eng::QuoteForLog(v);
                return std::nullopt;
            }
            o.safeArea = *margins;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            // Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves
            // "720x2", which ToInt refuses. The npos test must come first, because npos + 1 wraps
            // to 0 and the second substr would then read the whole string as the height.
            if (x == std::string::npos || !ToInt(v.substr(0, x), o.width) || !ToInt(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64) {
                error = "--size needs WIDTHxHEIGHT, not " + eng::QuoteForLog(v);
                return std::nullopt;
            }
        } else {
            // Stray words without dashes end up here too, as there are no positional arguments.
            error = "unknown option " + eng::QuoteForLog(a);
            return std::nullopt;
        }
    }
    // --help only sets a flag and parsing goes on, so a bad argument after it still gives an error
    // instead of the help.
    return o;
}

}  // namespace app
