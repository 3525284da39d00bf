/*
 * Runs a timeline's clock and applies its tracks. Advance works out the step, sends the markers
 * and clip events that lie in it, then stores the new time and calls Evaluate, which derives
 * active flags and poses from that time alone. Play and SetTime also call Evaluate but send
 * nothing. A message may destroy the player, so the sending code holds a Ref to it and checks that
 * before touching members again. An enabled player is listed with the AnimationSystem.
 */
#include "platform/anim/TimelinePlayer.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipEventCrossing.h"
#include "platform/anim/ClipPose.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// Default and Once become ClampForever, so a clip shorter than its stretch holds its last frame: a
// 2-second clip placed from 0 to 5 shows its end from second 2 on.
WrapMode ClipMode(const AnimationClip& c) { return c.wrapMode == WrapMode::Loop || c.wrapMode == WrapMode::PingPong ? c.wrapMode : WrapMode::ClampForever; }
}  // namespace

void TimelinePlayer::OnEnable() { world().System<AnimationSystem>().Add(this); }
void TimelinePlayer::OnDisable() {
    if (auto* s = world().FindSystem<AnimationSystem>()) s->Remove(this);
}

void TimelinePlayer::Start() {
    // The flag is set by any call to Play, so a timeline that was played, and perhaps stopped,
    // before Start ran is not started again here.
    if (playOnAwake && !startedOnce_) Play();
}

void TimelinePlayer::Play() {
    startedOnce_ = true;
    if (!playableAsset) return;
    // Only a stopped timeline is rewound; a paused one goes on from where it was. A marker at time
    // 0 is not sent here but by the first Advance, whose range includes its lower bound.
    if (state_ == PlayState::Stopped) time_ = 0;
    state_ = PlayState::Playing;
    Evaluate();
}

void TimelinePlayer::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void TimelinePlayer::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

// Does not call Evaluate, so the objects keep whatever the last Evaluate gave them.
void TimelinePlayer::Stop() {
    state_ = PlayState::Stopped;
    time_ = 0;
}

void TimelinePlayer::SetTime(double t) {
    // NaN would pass through the clamp below unchanged, so it is refused first. Jumping leaves the
    // play state alone and sends none of the markers or events jumped over.
    if (!std::isfinite(t)) return;
    time_ = std::clamp(t, 0.0, duration());
    Evaluate();
}

// An empty path means the player's own object. Other paths are tried below the player first and
// then from the scene's roots, so a descendant wins over a root of the same name.
SceneObject* TimelinePlayer::Target(const std::string& path) const {
    if (path.empty()) return &object();
    if (Transform* t = transform().Find(path)) return &t->object();
    // Objects switched off by the timeline are still its to switch on.
    const std::string_view p = path.front() == '/' ? std::string_view(path).substr(1) : std::string_view(path);
    // For "/Car/Door" the root name is "Car" and "Door" is looked up below it. Without a slash the
    // whole path is the root name. Roots may share a name, so the search goes on when one of them
    // lacks the rest of the path.
    const size_t slash = p.find('/');
    const std::string_view rootName = p.substr(0, slash);
    for (Transform* root : world().roots()) {
        if (root->object().name != rootName) continue;
        if (slash == std::string_view::npos) return &root->object();
        if (Transform* t = root->Find(p.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

void TimelinePlayer::Evaluate() {
    if (!playableAsset) return;
    const float t = static_cast<float>(time_);
    for (const TimelineTrack& track : playableAsset->tracks) {
        SceneObject* target = Target(track.target);
        if (!target) continue;
        if (track.type == TimelineTrackType::Activation) {
            bool on = false;
            // The end is excluded: with clips 0 to 5 and 5 to 10 the object stays on at 5, while a
            // single clip 0 to 30 is already off at 30. A target is switched off wherever no clip
            // covers the time.
            for (const TimelineClip& c : track.clips) on = on || (t >= c.start && t < c.end);
            // Evaluate runs on each step, so SetActive is called only when the flag changes.
            if (target->activeSelf() != on) target->SetActive(on);
        } else if (track.type == TimelineTrackType::Animation) {
            ClipPose pose;
            for (const TimelineClip& c : track.clips) {
                // Unlike activation, the end is included, so a clip that ends with the timeline
                // still sets its last pose when the time stops there.
                if (!c.clip || t < c.start || t > c.end) continue;
                // A clip starting at 2 with speed 2 is at (5 - 2) * 2 = 6 when the timeline is at
                // 5; if it loops with length 4, it is sampled at 2.
                const float local = (t - c.start) * c.speed;
                pose.Add(*c.clip, WrapClipTime(local, c.clip->length, ClipMode(*c.clip)), 1.0f);
            }
            // Between clips the pose is empty and the target is left as it was.
            if (!pose.empty()) pose.Apply(*target);
        }
    }
}

// Sends the markers in [from, to). Steps that share a bound therefore never send one twice: for
// steps 0 to 0.5 and 0.5 to 1, a marker at 0.5 belongs to the second. Tracks are handled one after
// another, so time order holds within a track, not across tracks. The caller must have checked
// that playableAsset is set.
void TimelinePlayer::FireMarkers(double from, double to) {
    Ref<TimelinePlayer> self(this);
    for (const TimelineTrack& track : playableAsset->tracks) {
        if (track.type != TimelineTrackType::Signal) continue;
        for (const TimelineMarker& m : track.markers) {
            if (!(m.time >= from && m.time < to)) continue;
            if (SceneObject* target = Target(track.target)) target->SendMessage(m.operation, ClipEventArg(m.arg));
            if (!self) return;
        }
    }
}

void TimelinePlayer::FireClipEvents(double from, double to) {
    Ref<TimelinePlayer> self(this);
    for (const TimelineTrack& track : playableAsset->tracks) {
        if (track.type != TimelineTrackType::Animation) continue;
        for (const TimelineClip& c : track.clips) {
            if (!c.clip || c.clip->events.empty() || to <= c.start || from >= c.end) continue;
            // The part of the step inside the clip is converted to the clip's own running time.
            // For a clip from 2 to 12 at speed 2, a step from 1.5 to 2.5 is cut to 2 to 2.5 and
            // gives 0 to 1.
            const float a = static_cast<float>((std::max(from, static_cast<double>(c.start)) - c.start) * c.speed);
            const float b = static_cast<float>((std::min(to, static_cast<double>(c.end)) - c.start) * c.speed);
            // Indices are collected first, so no message handler runs while ForEachCrossedEvent is
            // still walking the events.
            std::vector<size_t> due;
            ForEachCrossedEvent(c.clip->EventTimes(), a, b, c.clip->length, ClipMode(*c.clip), [&](size_t i) { due.push_back(i); });
            SceneObject* target = Target(track.target);
            for (size_t i : due) {
                if (target) target->SendMessage(c.clip->events[i].function, ClipEventArg(c.clip->events[i].arg));
                if (!self) return;
            }
        }
    }
}

void TimelinePlayer::Advance(float dt) {
    if (state_ != PlayState::Playing || !playableAsset || !std::isfinite(dt) || dt <= 0) return;
    Ref<TimelinePlayer> self(this);
    const double length = duration();
    const double before = time_;
    double after = time_ + dt;
    if (after >= length) {
        switch (extrapolationMode) {
            case DirectorWrapMode::Hold:
                // Hold leaves the state at Playing, so Advance keeps arriving here; returning
                // early stops the end markers from being sent again.
                if (before >= length) return;  // already holding the last moment
                // Markers at the very end still fire once.
                FireMarkers(before, length + 1e-9);
                if (!self) return;
                FireClipEvents(before, length);
                if (!self) return;
                // The time is stored after the messages, so a handler that asks for time() still
                // gets the value from before the step.
                time_ = length;
                Evaluate();
                return;
            case DirectorWrapMode::Loop:
                if (length > 0) {
                    FireMarkers(before, length + 1e-9);
                    if (!self) return;
                    // With length 10, a step of 1 from 9.5 reaches 10.5: markers from 9.5 to the
                    // end are sent, then those from 0 to 0.5, and the time becomes 0.5.
                    after = std::fmod(after, length);
                    FireMarkers(0, after);
                    if (!self) return;
                    time_ = after;
                } else {
                    // A timeline without length has nothing to wrap around, and fmod by zero would
                    // give NaN.
                    time_ = 0;
                }
                Evaluate();
                return;
            case DirectorWrapMode::None:
                FireMarkers(before, length + 1e-9);
                if (!self) return;
                time_ = length;
                // The tracks are put at the end before Stop resets the clock, so the objects keep
                // the final state although time() then reads 0.
                Evaluate();
                Stop();
                return;
        }
    }
    FireMarkers(before, after);
    if (!self) return;
    FireClipEvents(before, after);
    if (!self) return;
    time_ = after;
    Evaluate();
}

REGISTER_COMPONENT(TimelinePlayer, t) {
    t.Field("playableAsset", &TimelinePlayer::playableAsset);
    t.Field("playOnAwake", &TimelinePlayer::playOnAwake);
    t.Field("extrapolationMode", &TimelinePlayer::extrapolationMode);
    t.Field("timeUpdateMode", &TimelinePlayer::timeUpdateMode);
    t.Operation("Play", &TimelinePlayer::Play);
    t.Operation("Pause", &TimelinePlayer::Pause);
    t.Operation("Resume", &TimelinePlayer::Resume);
    t.Operation("Stop", &TimelinePlayer::Stop);
}

}  // namespace eng
