/*
 * Keeps one playback state per clip name and blends the enabled ones onto the object. Play and
 * CrossFade only set flags, weights and fade rates; Advance then moves times and weights, sends
 * clip events, retires finished clips and has Pose write the result. A clip must be registered
 * through AddClip before its name can play. OnEnable and OnDisable enter the player in the
 * animation system and take it out again.
 */
#include "platform/anim/ClipPlayer.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipEventCrossing.h"
#include "platform/anim/ClipPose.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {

void ClipPlayer::Awake() {
    if (clip) AddClip(clip, clip->name);
    for (const auto& c : clips)
        if (c) AddClip(c, c->name);
}

void ClipPlayer::Start() {
    // Clips given in code after the component was added are known by now too.
    Awake();
    if (playAutomatically && clip) Play();
}

void ClipPlayer::OnEnable() { world().System<AnimationSystem>().Add(this); }
// FindSystem may give null, so disabling also works in a world that has no animation system.
void ClipPlayer::OnDisable() {
    if (auto* s = world().FindSystem<AnimationSystem>()) s->Remove(this);
}

// A known name gets its clip swapped while time, weight and speed stay, which is why Start can run
// Awake again without making duplicates. States are held by unique_ptr, so pointers handed out by
// State survive growth of the vector.
void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    if (ClipState* existing = State(name)) {
        existing->clip = std::move(c);
        return;
    }
    auto s = std::make_unique<ClipState>();
    s->name = name;
    s->clip = std::move(c);
    states_.push_back(std::move(s));
}

ClipState* ClipPlayer::State(const std::string& name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

const ClipState* ClipPlayer::State(const std::string& name) const {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

// The most specific setting wins: state, then clip, then player, then Once. With the state on
// Default, the clip on Loop and the player on Once, the result is Loop.
WrapMode ClipPlayer::ModeOf(const ClipState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return WrapMode::Once;
}

// Speed and wrap mode survive a stop; only the playback position and fade are cleared.
void ClipPlayer::StopState(ClipState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fadeRate = 0;
}

bool ClipPlayer::Play() {
    if (!clip) return false;
    return Play(clip->name);
}

bool ClipPlayer::Play(const std::string& name) {
    ClipState* target = State(name);
    if (!target) {
        Log::Warning("The clip '" + name + "' cannot play on '" + object().name + "': it has no clip of that name");
        return false;
    }
    for (auto& s : states_)
        if (s.get() != target) StopState(*s);
    // Only a stopped clip starts from 0. One caught in the middle of a fade keeps its time but
    // jumps to full weight, and clearing fadeRate keeps Advance from carrying on the old fade.
    if (!target->enabled) target->time = 0;
    target->enabled = true;
    target->weight = 1;
    target->fadeRate = 0;
    return true;
}

void ClipPlayer::CrossFade(const std::string& name, float fadeLength) {
    ClipState* target = State(name);
    if (!target) {
        Log::Warning("The clip '" + name + "' cannot cross-fade on '" + object().name + "': it has no clip of that name");
        return;
    }
    // Written as a negated test so that NaN is caught along with zero and negative lengths; all of
    // these, and infinity, switch at once.
    if (!(fadeLength > 0) || !std::isfinite(fadeLength)) {
        Play(name);
        return;
    }
    // Weight per second: a fadeLength of 0.5 gives 2, so a step of 0.1 s moves a weight by 0.2. A
    // clip already at weight 0.5 therefore arrives in half the time.
    const float rate = 1.0f / fadeLength;
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->weight = 0;
    }
    target->fadeTarget = 1;
    target->fadeRate = rate;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        s->fadeTarget = 0;
        s->fadeRate = rate;
    }
}

void ClipPlayer::Stop() {
    for (auto& s : states_) StopState(*s);
}

void ClipPlayer::Stop(const std::string& name) {
    if (ClipState* s = State(name)) StopState(*s);
}

void ClipPlayer::Rewind() {
    for (auto& s : states_) s->time = 0;
}

void ClipPlayer::Rewind(const std::string& name) {
    if (ClipState* s = State(name)) s->time = 0;
}

bool ClipPlayer::isPlaying() const {
    for (auto& s : states_)
        if (s->enabled) return true;
    return false;
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    const ClipState* s = State(name);
    return s && s->enabled;
}

// Clips in `extra` are posed at their full length with the weight from the pair, because StopState
// has already zeroed the state's own time and weight.
void ClipPlayer::Pose(const std::vector<std::pair<ClipState*, float>>& extra) {
    ClipPose pose;
    for (auto& s : states_)
        if (s->enabled && s->clip) pose.Add(*s->clip, WrapClipTime(s->time, s->length(), ModeOf(*s)), s->weight);
    for (auto& [s, weight] : extra)
        if (s->clip) pose.Add(*s->clip, s->length(), weight);
    pose.Apply(object());
}

void ClipPlayer::Sample() { Pose({}); }

void ClipPlayer::Advance(float dt) {
    // A step of 0 is let through and still poses the object.
    if (!std::isfinite(dt) || dt < 0) return;
    // Event handlers can destroy this component, so `self` is tested before members are touched
    // again after a message.
    Ref<ClipPlayer> self(this);
    // Clips that reach their end this step are posed at their last frame before they stop.
    std::vector<std::pair<ClipState*, float>> finished;
    // A snapshot, because a handler may call AddClip and grow states_ during the loop. A clip
    // started by a handler first moves on the next step.
    std::vector<ClipState*> playing;
    for (auto& s : states_)
        if (s->enabled) playing.push_back(s.get());
    for (ClipState* s : playing) {
        if (!self) return;
        if (!s->enabled) continue;  // stopped by an earlier clip's event
        const float speed = std::isfinite(s->speed) ? s->speed : 1.0f;
        const float before = s->time;
        s->time += dt * speed;
        if (s->fadeRate > 0) {
            // Fades use plain dt, not the clip's speed. MoveTowards lands exactly on the target,
            // which makes the equality test below reliable.
            s->weight = Mathf::MoveTowards(s->weight, s->fadeTarget, s->fadeRate * dt);
            if (s->weight == s->fadeTarget) s->fadeRate = 0;
        }
        const WrapMode mode = ModeOf(*s);
        // Events fire only when time moves forward; a clip with negative speed sends none.
        if (s->clip && !s->clip->events.empty() && s->time > before) {
            const AnimationClip& c = *s->clip;
            const auto times = c.EventTimes();
            // Indices are collected first so that the loop below can leave Advance between two
            // events.
            std::vector<size_t> due;
            ForEachCrossedEvent(times, before, s->time, c.length, mode, [&](size_t i) { due.push_back(i); });
            for (size_t i : due) {
                // Leaving here also skips the pose. The time has already moved on, so the
                // remaining events of this step are not sent later.
                if (!self || !object().activeInHierarchy()) return;
                object().SendMessage(c.events[i].function, ClipEventArg(c.events[i].arg));
            }
            if (!self) return;
        }
        // The clip's own event may have stopped it; without this check it could still be treated
        // as finished and posed.
        if (!s->enabled) continue;
        if (ClipFinished(s->time, s->length(), mode) || (speed < 0 && s->time <= 0 && mode == WrapMode::Once)) {
            // The weight must be copied before StopState sets it to 0.
            finished.emplace_back(s, s->weight);
            StopState(*s);
        } else if (s->fadeTarget == 0 && s->fadeRate == 0 && s->weight == 0) {
            StopState(*s);  // faded out
        }
    }
    Pose(finished);
}

REGISTER_COMPONENT(ClipPlayer, t) {
    t.Field("clip", &ClipPlayer::clip);
    t.Field("clips", &ClipPlayer::clips);
    t.Field("playAutomatically", &ClipPlayer::playAutomatically);
    t.Field("wrapMode", &ClipPlayer::wrapMode);
    // Without an argument Play takes the default clip, while Stop and Rewind act on every clip.
    t.Operation("Play", ArgKind::String, [](ClipPlayer& p, const Arg& a) {
        if (a.IsNone()) p.Play();
        else p.Play(a.AsString());
    });
    t.Operation("CrossFade", ArgKind::String, [](ClipPlayer& p, const Arg& a) { p.CrossFade(a.AsString()); });
    t.Operation("Stop", ArgKind::String, [](ClipPlayer& p, const Arg& a) {
        if (a.IsNone()) p.Stop();
        else p.Stop(a.AsString());
    });
    t.Operation("Rewind", ArgKind::String, [](ClipPlayer& p, const Arg& a) {
        if (a.IsNone()) p.Rewind();
        else p.Rewind(a.AsString());
    });
}

}  // namespace eng
