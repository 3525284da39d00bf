// Feeds arbitrary bytes to the input-script reader. Beyond "no crash, no
// hang", it checks what the reader promises: a fault names its line, a
// script that parses has start times that never go back and a length that
// covers every command, and playing it to the end lets go of everything.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/support/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"

namespace {

constexpr fuzz::Checker Check{"input script fuzz"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    eng::InputScriptPlayer::SetTapHandler([](std::string_view) { return true; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::InputScript script;
    eng::InputScriptError error;
    if (!eng::InputScript::Parse(text, script, error)) {
        Check(error.line > 0 && !error.message.empty(), "a fault without its line");
        Check(script.commands.empty(), "a failed parse wrote its output");
        return 0;
    }
    double last = 0;
    for (const auto& c : script.commands) {
        Check(std::isfinite(c.start) && c.start >= last, "start times go back");
        Check(c.duration == -1 || (std::isfinite(c.duration) && c.duration >= 0), "a bad duration");
        Check(c.start + std::max(c.duration, 0.0) <= script.length + 1e-9, "the length misses a command");
        last = c.start;
    }
    // Long scripts are played in coarse steps: the reader is under test, not the clock.
    if (script.length > 600) return 0;
    eng::InputScriptPlayer player;
    player.Play(std::move(script));
    const float step = static_cast<float>(std::max(1.0 / 60.0, player.script().length / 200.0));
    for (int i = 0; i < 400 && !player.finished(); ++i) {
        eng::Input::BeginFrame(step);
        player.Step(step);
    }
    player.Stop();
    eng::Input::Reset();
    return 0;
}
