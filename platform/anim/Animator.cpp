/*
 * Runs a state machine over clips: parameters decide the transitions, and the running states are
 * blended into one pose. Bind loads the controller's parameters and default state, and starts
 * afresh when another controller is assigned. Advance works in a fixed order: choose a transition,
 * move the clocks, fire events, apply the pose. current_ is the state being entered or held,
 * previous_ the one fading out, and blend_ the weight of current_, with 1 meaning no blend is
 * running.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipEventCrossing.h"
#include "platform/anim/ClipPose.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {

void Animator::Awake() { Bind(); }

void Animator::Bind() {
    // Compares addresses, so repeated calls are cheap, but parameters added to the same controller
    // later are not picked up.
    if (bound_ == controller.get()) return;
    bound_ = controller.get();
    values_.clear();
    types_.clear();
    previous_ = {};
    blend_ = 1;
    if (!controller) {
        current_ = {};
        return;
    }
    for (const AnimatorParameter& p : controller->parameters) {
        // Every parameter type is stored as a float, with 0 and 1 for false and true. A trigger
        // starts unset whatever its default says.
        values_[p.name] = p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue;
        types_[p.name] = p.type;
    }
    current_ = {controller->FindState(controller->defaultState), 0};
}

void Animator::OnEnable() { world().System<AnimationSystem>().Add(this); }
void Animator::OnDisable() {
    if (auto* s = world().FindSystem<AnimationSystem>()) s->Remove(this);
}

// Returns the writable slot, or null for an unknown name, which is warned about once per name on
// this component. The type plays no part in the lookup.
float* Animator::Value(const std::string& name, AnimatorParameterType type) {
    Bind();  // a controller given in code after the component was added
    auto it = values_.find(name);
    if (it == values_.end()) {
        if (warned_.insert(name).second)
            Log::Warning("Parameter '" + name + "' does not exist on the state machine of '" + object().name + "'");
        return nullptr;
    }
    (void)type;
    return &it->second;
}

// The reading form neither binds nor warns; for an unknown name the getters fall back to false or
// 0.
const float* Animator::Value(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (float* v = Value(name, AnimatorParameterType::Bool)) *v = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
    // A non-finite number is dropped and the parameter keeps its last value.
    if (float* v = Value(name, AnimatorParameterType::Float); v && std::isfinite(value)) *v = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (float* v = Value(name, AnimatorParameterType::Int)) *v = static_cast<float>(value);
}
void Animator::SetTrigger(const std::string& name) {
    if (float* v = Value(name, AnimatorParameterType::Trigger)) *v = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (float* v = Value(name, AnimatorParameterType::Trigger)) *v = 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const float* v = Value(name);
    return v && *v != 0.0f;
}
float Animator::GetFloat(const std::string& name) const {
    const float* v = Value(name);
    return v ? *v : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    const float* v = Value(name);
    return v ? static_cast<int>(std::lround(*v)) : 0;
}

// The layer number is ignored. Binding first lets a newly assigned controller show before the next
// Advance. normalizedTime is not wrapped: 2.5 s into a 1 s clip gives 2.5, and a state without a
// clip reads as 1, or finished.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    const_cast<Animator*>(this)->Bind();
    AnimatorStateInfo info;
    if (!current_.state) return info;
    info.name = current_.state->name;
    info.loop = current_.state->loop;
    info.length = current_.state->clip ? current_.state->clip->length : 0.0f;
    info.normalizedTime = info.length > 0 ? current_.time / info.length : 1.0f;
    return info;
}

bool Animator::IsInTransition(int) const { return blend_ < 1.0f && previous_.state; }

// Starts `next` from time 0, fading if there is a duration and a current state, cutting otherwise.
// If a blend is already running, its fading state is dropped and the current one starts fading
// instead. A null state changes nothing.
void Animator::Begin(const AnimatorStateData* next, float duration) {
    if (!next) return;
    if (duration > 0 && current_.state) {
        previous_ = current_;
        blend_ = 0;
        blendDuration_ = duration;
    } else {
        previous_ = {};
        blend_ = 1;
    }
    current_ = {next, 0};
}

void Animator::Play(const std::string& state) {
    if (!controller) return;
    if (const AnimatorStateData* s = controller->FindState(state)) Begin(s, 0);
    else Log::Warning("State '" + state + "' does not exist on the state machine of '" + object().name + "'");
}

void Animator::CrossFade(const std::string& state, float duration) {
    if (!controller) return;
    if (const AnimatorStateData* s = controller->FindState(state)) Begin(s, std::isfinite(duration) ? duration : 0);
    else Log::Warning("State '" + state + "' does not exist on the state machine of '" + object().name + "'");
}

bool Animator::Passes(const AnimatorTransition& t) const {
    if (t.hasExitTime) {
        const float len = current_.state && current_.state->clip ? current_.state->clip->length : 0.0f;
        const float normalized = len > 0 ? current_.time / len : 1.0f;
        if (normalized < t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const float* v = Value(c.parameter);
        // A condition on an unknown parameter blocks its transition.
        if (!v) return false;
        switch (c.mode) {
            case AnimatorConditionMode::If: if (*v == 0.0f) return false; break;
            case AnimatorConditionMode::IfNot: if (*v != 0.0f) return false; break;
            case AnimatorConditionMode::Greater: if (!(*v > c.threshold)) return false; break;
            case AnimatorConditionMode::Less: if (!(*v < c.threshold)) return false; break;
            case AnimatorConditionMode::Equals: if (*v != c.threshold) return false; break;
            case AnimatorConditionMode::NotEqual: if (*v == c.threshold) return false; break;
        }
    }
    return true;
}

// Sends the events crossed since `before`; a clock that stood still or ran backwards sends none.
// Indices are gathered first, so no handler runs during the search.
void Animator::FireEvents(const Running& r, float before) {
    if (!r.state || !r.state->clip || r.state->clip->events.empty() || r.time <= before) return;
    const AnimationClip& c = *r.state->clip;
    std::vector<size_t> due;
    ForEachCrossedEvent(c.EventTimes(), before, r.time, c.length, ModeOf(*r.state), [&](size_t i) { due.push_back(i); });
    Ref<Animator> self(this);
    for (size_t i : due) {
        // A handler may destroy this component or switch its object off, so both are checked
        // before each send.
        if (!self || !object().activeInHierarchy()) return;
        object().SendMessage(c.events[i].function, ClipEventArg(c.events[i].arg));
    }
}

void Animator::Advance(float dt) {
    Bind();
    if (!controller || !current_.state || !std::isfinite(dt) || dt < 0) return;
    const float k = std::isfinite(speed) ? speed : 1.0f;
    // Transitions are chosen only once the current blend is over.
    if (blend_ >= 1.0f) {
        for (const AnimatorTransition& t : controller->transitions) {
            // "Any" leaves out the transition's own target; otherwise it would restart that state
            // for as long as its conditions held.
            const bool fromHere = t.from == current_.state->name || (t.from == "Any" && t.to != current_.state->name);
            if (!fromHere || !Passes(t)) continue;
            // Only the transition taken uses up its triggers, so one set during a blend waits
            // until the blend is over.
            for (const AnimatorCondition& c : t.conditions)
                if (types_[c.parameter] == AnimatorParameterType::Trigger) values_[c.parameter] = 0.0f;
            Begin(controller->FindState(t.to), t.duration);
            break;
        }
    }
    // Read after the transition choice, so a state just entered measures its events from 0.
    const float before = current_.time;
    // The clock runs on unwrapped; wrapping happens when the pose is sampled.
    current_.time += dt * k * current_.state->speed;
    if (previous_.state && blend_ < 1.0f) {
        previous_.time += dt * k * previous_.state->speed;
        // Blending ignores playback speed: over 0.25 s, a 0.05 s frame adds 0.2.
        blend_ = blendDuration_ > 0 ? std::min(1.0f, blend_ + dt / blendDuration_) : 1.0f;
        if (blend_ >= 1.0f) previous_ = {};
    }
    Ref<Animator> self(this);
    // Only the current state fires events; the one fading out stays silent.
    FireEvents(current_, before);
    // Handlers may have destroyed this component or changed its state, so the pose below reads the
    // members again.
    if (!self || !current_.state) return;

    ClipPose pose;
    auto add = [&](const Running& r, float weight) {
        if (!r.state || !r.state->clip) return;
        const AnimationClip& c = *r.state->clip;
        pose.Add(c, WrapClipTime(r.time, c.length, ModeOf(*r.state)), weight);
    };
    // The weights add up to 1: a blend of 0.25 takes 0.75 of the old state and 0.25 of the new.
    if (previous_.state) add(previous_, 1.0f - blend_);
    add(current_, previous_.state ? blend_ : 1.0f);
    pose.Apply(object());
}

REGISTER_COMPONENT(Animator, t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Operation("SetTrigger", &Animator::SetTrigger);
    t.Operation("ResetTrigger", &Animator::ResetTrigger);
    t.Operation("Play", &Animator::Play);
}

}  // namespace eng
