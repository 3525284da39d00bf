#pragma once
// A parsed input script: timed input for walkthroughs and scenario tests.
// The text format is described in InputScript.md next to this file.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace eng {

struct InputScriptCommand {
    enum class Kind { Hold, Release, Press, Stick, Look, Scroll, Tap };
    Kind kind = Kind::Press;
    int line = 0;
    double start = 0;      // script seconds
    double duration = -1;  // "for S"; -1 when not given
    KeyCode key = KeyCode::None;
    Vec2 value{0, 0};
    std::string path;      // tap
};

struct InputScriptError {
    int line = 0;  // 0: the file itself (could not be read)
    std::string message;
    std::string file;  // set by Load
    // "walk.txt: line 3: unknown command 'hodl'"
    std::string Text() const;
};

class InputScript {
public:
    std::vector<InputScriptCommand> commands;  // in file order, start times never decrease
    double length = 0;                         // when the last command is over

    // Stops at the first fault; `out` is only written on success.
    static bool Parse(std::string_view text, InputScript& out, InputScriptError& error);
    static bool Load(const std::string& path, InputScript& out, InputScriptError& error);
};

}  // namespace eng
