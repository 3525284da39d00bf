#pragma once
// Plays an input script into the touch-controls layer through the same
// injection calls the devices use. Step it once per frame, before
// Input::BeginFrame, with the unscaled frame time: a script keeps running
// while the game is paused (it may have to tap "resume").
//
// A command due at script time T takes effect in the first frame whose script
// time is at or past T; the first Step is script time 0.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputScript.h"

namespace eng {

class InputScriptPlayer {
public:
    // The UI registers how to tap a screen element by its path; it answers
    // false when no such element is showing.
    using TapHandler = std::function<bool(std::string_view path)>;
    static void SetTapHandler(TapHandler handler);

    InputScriptPlayer() = default;
    // The schedule points into the script's commands: a copy would point into
    // the original. Moving keeps the commands where they are.
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;
    InputScriptPlayer(InputScriptPlayer&&) = default;
    InputScriptPlayer& operator=(InputScriptPlayer&&) = default;

    void Play(InputScript script);
    // Loads and plays; a bad file writes one console error and plays nothing.
    bool PlayFile(const std::string& path);
    // Lets go of everything the script holds.
    void Stop();
    void Step(float deltaTime);

    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    double time() const { return time_; }
    const InputScript& script() const { return script_; }

private:
    struct Op {
        double at = 0;
        int order = 0;
        enum class Kind { Hold, HoldEnd, Release, Press, StickBegin, StickEnd, LookBegin, LookEnd, Scroll, Tap } kind;
        bool ending() const { return kind == Kind::HoldEnd || kind == Kind::StickEnd || kind == Kind::LookEnd; }
        const InputScriptCommand* command = nullptr;
    };
    struct ActiveLook {
        const InputScriptCommand* command;
        bool oneFrame;
    };

    void Run(const Op& op);

    InputScript script_;
    std::vector<Op> ops_;
    std::size_t next_ = 0;
    std::vector<ActiveLook> looks_;
    std::vector<KeyCode> releaseNextFrame_;
    std::vector<KeyCode> held_;
    const InputScriptCommand* stickOwner_ = nullptr;  // the stick command now showing
    double time_ = 0;
    bool playing_ = false;
    bool finished_ = false;
};

}  // namespace eng
