/*
 * Keeps one list of references for each kind of animated component and advances them in a fixed
 * order: timelines, clip players, then state machines. Add refuses duplicates, since a component
 * listed twice would advance twice a frame. Each drops dead references before it steps the rest.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/World.h"

namespace eng {

namespace {
template <class T>
void AddTo(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}
// A copy, because events may switch players on and off while they run.
template <class T, class F>
void Each(std::vector<Ref<T>>& list, F&& step) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    const std::vector<Ref<T>> snapshot = list;
    // Checked just before each step, because an earlier step may have destroyed or disabled the
    // item. One added meanwhile waits for the next pass over this list.
    for (const Ref<T>& r : snapshot)
        if (T* item = r.get(); item && item->isActiveAndEnabled()) step(*item);
}
}  // namespace

void AnimationSystem::Add(ClipPlayer* p) { AddTo(players_, p); }
void AnimationSystem::Remove(ClipPlayer* p) { RemoveFrom(players_, p); }
void AnimationSystem::Add(Animator* a) { AddTo(animators_, a); }
void AnimationSystem::Remove(Animator* a) { RemoveFrom(animators_, a); }
void AnimationSystem::Add(TimelinePlayer* t) { AddTo(timelines_, t); }
void AnimationSystem::Remove(TimelinePlayer* t) { RemoveFrom(timelines_, t); }

void AnimationSystem::Animate(World& world, float dt) {
    const float unscaled = world.time().unscaledDeltaTime;
    // Only timelines can choose the unscaled clock; players and state machines follow dt.
    Each(timelines_, [&](TimelinePlayer& t) { t.Advance(t.timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaled : dt); });
    Each(players_, [&](ClipPlayer& p) { p.Advance(dt); });
    Each(animators_, [&](Animator& a) { a.Advance(dt); });
}

}  // namespace eng
