/*
 * Turns a script's commands into a time-sorted list of single operations and runs those that are
 * due on each Step, through Input's injection calls. Play builds the list, with a separate ending
 * operation for timed holds, sticks and looks, and Step walks it once from front to back. What
 * stays in force between frames is kept in held_, releaseNextFrame_, looks_ and stickOwner_, which
 * Stop uses to let go. The list, looks_ and stickOwner_ point into script_.commands, so that
 * vector must not change while they are in use.
 */
#include "platform/input/InputScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace eng {
namespace {

// Frame times add up in floating point; a command due at 2.0 must not slip a
// frame because a hundred 0.02 s steps came to 1.9999999.
constexpr double kDueSlack = 1e-6;

// Being local to the function, the handler is constructed on first use, whatever the order of
// static initialisation. All players share it.
InputScriptPlayer::TapHandler& Handler() {
    static InputScriptPlayer::TapHandler handler;
    return handler;
}

}  // namespace

void InputScriptPlayer::SetTapHandler(TapHandler handler) { Handler() = std::move(handler); }

void InputScriptPlayer::Play(InputScript script) {
    // Must come before script_ is replaced: looks_ and stickOwner_ still point into the old
    // commands, and the old script's keys have to be let go.
    Stop();
    script_ = std::move(script);
    ops_.clear();
    using CK = InputScriptCommand::Kind;
    using OK = Op::Kind;
    int order = 0;
    auto add = [&](double at, OK kind, const InputScriptCommand& c) { ops_.push_back({at, order++, kind, &c}); };
    for (const InputScriptCommand& c : script_.commands) {
        // Without a duration no ending is scheduled: a hold or stick lasts until a later command
        // or Stop changes it, a look lasts one frame.
        const bool timed = c.duration >= 0;
        switch (c.kind) {
            case CK::Hold:
                add(c.start, OK::Hold, c);
                if (timed) add(c.start + c.duration, OK::HoldEnd, c);
                break;
            case CK::Release: add(c.start, OK::Release, c); break;
            case CK::Press: add(c.start, OK::Press, c); break;
            case CK::Stick:
                add(c.start, OK::StickBegin, c);
                if (timed) add(c.start + c.duration, OK::StickEnd, c);
                break;
            case CK::Look:
                add(c.start, OK::LookBegin, c);
                if (timed) add(c.start + c.duration, OK::LookEnd, c);
                break;
            case CK::Scroll: add(c.start, OK::Scroll, c); break;
            case CK::Tap: add(c.start, OK::Tap, c); break;
        }
    }
    // At one time, what ends of earlier commands goes first, so "hold W for 1"
    // followed a second later by "hold W" re-presses W; a command that starts
    // and ends at once keeps its own order ("hold E for 0" is a tap within one
    // frame).
    auto phase = [](const Op& op) { return op.ending() && op.at > op.command->start ? 0 : 1; };
    std::stable_sort(ops_.begin(), ops_.end(), [&](const Op& a, const Op& b) {
        if (a.at != b.at) return a.at < b.at;
        if (phase(a) != phase(b)) return phase(a) < phase(b);
        return a.order < b.order;
    });
    next_ = 0;
    time_ = 0;
    playing_ = true;
    finished_ = false;
}

// A failed load returns before Play, so a script that is already playing goes on.
bool InputScriptPlayer::PlayFile(const std::string& path) {
    InputScript script;
    InputScriptError error;
    if (!InputScript::Load(path, script, error)) {
        Log::Error("Input script: " + error.Text());
        return false;
    }
    Play(std::move(script));
    return true;
}

// Does not depend on playing_: a script that has run out may still hold a key from a "hold"
// without "for", and this releases it. The stick is centred only if a script command still owns
// it.
void InputScriptPlayer::Stop() {
    for (KeyCode k : held_) Input::ReleaseKey(k, InputSource::Script);
    for (KeyCode k : releaseNextFrame_) Input::ReleaseKey(k, InputSource::Script);
    if (stickOwner_) Input::SetStick({0, 0}, InputSource::Script);
    held_.clear();
    releaseNextFrame_.clear();
    looks_.clear();
    stickOwner_ = nullptr;
    playing_ = false;
}

void InputScriptPlayer::Run(const Op& op) {
    const InputScriptCommand& c = *op.command;
    switch (op.kind) {
        case Op::Kind::Hold:
            Input::PressKey(c.key, InputSource::Script);
            if (std::find(held_.begin(), held_.end(), c.key) == held_.end()) held_.push_back(c.key);
            break;
        case Op::Kind::HoldEnd:
        case Op::Kind::Release:
            Input::ReleaseKey(c.key, InputSource::Script);
            std::erase(held_, c.key);
            break;
        case Op::Kind::Press:
            Input::PressKey(c.key, InputSource::Script);
            releaseNextFrame_.push_back(c.key);
            break;
        case Op::Kind::StickBegin:
            Input::SetStick(c.value, InputSource::Script);
            stickOwner_ = &c;
            break;
        case Op::Kind::StickEnd:
            // A later stick command has taken over: its value stays.
            if (stickOwner_ == &c) {
                Input::SetStick({0, 0}, InputSource::Script);
                stickOwner_ = nullptr;
            }
            break;
        // With "for 0" the beginning and the ending run in the same Step, before the looks are
        // summed, so such a look adds nothing.
        case Op::Kind::LookBegin: looks_.push_back({&c, c.duration < 0}); break;
        case Op::Kind::LookEnd:
            std::erase_if(looks_, [&](const ActiveLook& l) { return l.command == &c; });
            break;
        case Op::Kind::Scroll: Input::Scroll(c.value); break;
        case Op::Kind::Tap:
            if (!Handler()) {
                Log::Error("Input script line " + std::to_string(c.line) + ": nothing can tap " + QuoteForLog(c.path) +
                           " (no user interface registered)");
            } else if (!Handler()(c.path)) {
                Log::Error("Input script line " + std::to_string(c.line) + ": no screen element " + QuoteForLog(c.path));
            }
            break;
    }
}

void InputScriptPlayer::Step(float deltaTime) {
    if (!playing_) return;
    // A key pressed for one frame lets go at the start of the next one, unless
    // a hold took it over meanwhile.
    for (KeyCode k : releaseNextFrame_)
        if (std::find(held_.begin(), held_.end(), k) == held_.end()) Input::ReleaseKey(k, InputSource::Script);
    // Cleared before the due operations run, because a Press among them adds its key here for the
    // next Step. Pressing the same key again now also queues after its release, so it goes down
    // anew.
    releaseNextFrame_.clear();

    while (next_ < ops_.size() && ops_[next_].at <= time_ + kDueSlack) Run(ops_[next_++]);

    Vec2 look{0, 0};
    // Each active look adds its full value once per Step, not scaled by time: "look 2 0 for 1"
    // with steps of 0.25 s adds 2 at 0, 0.25, 0.5 and 0.75, which makes 8.
    for (const ActiveLook& l : looks_) look += l.command->value;
    if (look != Vec2{0, 0}) Input::AddLook(look);
    std::erase_if(looks_, [](const ActiveLook& l) { return l.oneFrame; });

    // The clock moves after the due operations, so the first Step works at time 0. A zero,
    // negative or non-finite frame time leaves it unchanged.
    if (std::isfinite(deltaTime) && deltaTime > 0) time_ += deltaTime;
    // A pending release keeps the script playing for one more Step: "press E" alone goes down in
    // the first Step, and the second releases it and finishes.
    if (next_ >= ops_.size() && looks_.empty() && releaseNextFrame_.empty() &&
        time_ >= script_.length - kDueSlack) {
        finished_ = true;
        playing_ = false;
    }
}

}  // namespace eng
