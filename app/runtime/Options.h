#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/SafeArea.h"

namespace app {

struct Options {
    bool headless = false;
    bool touch = false;
    std::string scene;           // start scene; empty: the first of the build list
    int frames = -1;             // stop after this many frames
    double seconds = -1;         // stop after this much game time
    std::string script;          // input script to play
    std::string screenshot;      // write a PNG after the last frame
    std::string dataDir;
    std::string assetsDir;
    std::string host = "";       // none, desktop, scripted
    std::vector<std::string> hostArgs;  // --host KIND, --channel X, --age N, ... passed on to the host settings
    float frameTime = 1.0f / 60.0f;  // fixed frame time of headless runs
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool gles = false;           // draw on an OpenGL ES 3.0 context, as a phone does
    eng::SafeAreaInsets safeArea;  // --safe-area: margins in window pixels
    bool quiet = false;
    std::string worldClockUrl;   // the timed unlock's time service; "off": the device clock
    bool help = false;
    // The soak: a seeded random player for this much game time (real frame
    // time, so a paused game counts), or until `soakWallLimit` seconds of wall
    // time have gone by. A run without --seed takes one and prints it.
    double soakSeconds = -1;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    double soakWallLimit = -1;
    // Arguments that were taken but deserve a word (an unknown channel
    // name); the runtime writes them as warnings when it starts.
    std::vector<std::string> warnings;
};

// Parses argv; on a bad argument returns nothing and fills `error`, with
// the argument quoted as it came.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app
