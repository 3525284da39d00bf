#pragma once
// Moves clip players, state machines and timelines on once a frame, after
// the frame's routines and before the late steps. Components sign
// themselves in while enabled.
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace eng {

class ClipPlayer;
class Animator;
class TimelinePlayer;

class AnimationSystem : public EngineSystem {
public:
    void Animate(World& world, float dt) override;

    void Add(ClipPlayer* p);
    void Remove(ClipPlayer* p);
    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(TimelinePlayer* t);
    void Remove(TimelinePlayer* t);

private:
    std::vector<Ref<TimelinePlayer>> timelines_;
    std::vector<Ref<ClipPlayer>> players_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
