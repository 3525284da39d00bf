/*
 * Owns the started routines and drives them from wait to wait. Start runs a routine to its first
 * suspension; after that ResumeReady and ResumeEndOfFrame test the wait recorded on its root and
 * resume it. Stopping marks a root as cancelled, and Collect frees finished and cancelled ones
 * once no routine is on the call stack.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/World.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : roots_)
        if (r->top) {
            r->top.destroy();
            r->top = {};
        }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, bool isInvoke, std::string invokeName) {
    if (!routine.valid()) return 0;
    auto root = std::make_unique<RoutineRoot>();
    root->id = nextId_++;
    root->world = &world_;
    root->owner = &owner;
    root->isInvoke = isInvoke;
    root->invokeName = std::move(invokeName);
    Routine::Handle h = routine.Release();
    // Must be set before the first resume, since waits reach their root through the promise. The
    // root is held by unique_ptr, so its address survives growth of the vector.
    h.promise().root = root.get();
    root->top = h;
    root->current = h;
    RoutineRoot* raw = root.get();
    // Copied because Collect may already free the root of a routine that ended without waiting.
    // The caller still gets its id.
    RoutineId id = raw->id;
    roots_.push_back(std::move(root));
    // Runs at once up to its first wait.
    Resume(*raw);
    Collect();
    return id;
}

void RoutineScheduler::Resume(RoutineRoot& root) {
    if (root.done || root.cancelled || !root.current) return;
    root.wait = WaitKind::None;
    root.running = true;
    // Counts nested resumes: a routine that starts another one raises it to 2.
    ++depth_;
    std::coroutine_handle<> h = root.current;
    h.resume();
    --depth_;
    root.running = false;
}

void RoutineScheduler::Cancel(RoutineRoot& root) {
    root.cancelled = true;
    // A frame cannot be destroyed while it executes, so a routine that stops itself is only marked
    // here and destroyed by a later Collect.
    if (!root.running && root.top) {
        auto top = root.top;
        root.top = {};
        top.destroy();
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& r : roots_)
        if (r->id == id && !r->cancelled) Cancel(*r);
    Collect();
}

void RoutineScheduler::StopAll(Component& owner, bool routines, bool invokes) {
    for (size_t i = 0; i < roots_.size(); ++i) {
        auto& r = roots_[i];
        if (r->owner != &owner || r->cancelled) continue;
        if ((r->isInvoke && invokes) || (!r->isInvoke && routines)) Cancel(*r);
    }
    Collect();
}

void RoutineScheduler::StopInvokes(Component& owner, const std::string& name) {
    for (auto& r : roots_)
        if (r->owner == &owner && r->isInvoke && r->invokeName == name && !r->cancelled) Cancel(*r);
    Collect();
}

bool RoutineScheduler::HasInvoke(const Component& owner, const std::string& name) const {
    for (auto& r : roots_)
        if (r->owner == &owner && r->isInvoke && r->invokeName == name && !r->cancelled && !r->done) return true;
    return false;
}

bool RoutineScheduler::HasAnyInvoke(const Component& owner) const {
    for (auto& r : roots_)
        if (r->owner == &owner && r->isInvoke && !r->cancelled && !r->done) return true;
    return false;
}

int RoutineScheduler::ActiveCount() const {
    int n = 0;
    for (auto& r : roots_)
        if (!r->cancelled && !r->done) ++n;
    return n;
}

void RoutineScheduler::Collect() {
    // Erasing now could free a root that Resume still writes to after the coroutine returns.
    if (depth_ > 0) return;  // a routine is running; tidy up once it has suspended
    for (auto& r : roots_) {
        if ((r->done || r->cancelled) && r->top) {
            auto top = r->top;
            r->top = {};
            top.destroy();
        }
    }
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](auto& r) { return !r->top; }), roots_.end());
}

void RoutineScheduler::ResumeReady() {
    const GameTime& t = world_.time();
    // Routines started during the pass lie beyond this count and are first tested in the next
    // pass.
    size_t count = roots_.size();
    for (size_t i = 0; i < count && i < roots_.size(); ++i) {
        RoutineRoot* r = roots_[i].get();
        if (r->done || r->cancelled) continue;
        bool ready = false;
        switch (r->wait) {
            case WaitKind::NextFrame: ready = t.frameCount > r->frame; break;
            // The frame test makes even a zero-second wait last until a later frame. The small
            // margin absorbs rounding: with until = 10.5, a time of 10.4999995 is enough.
            case WaitKind::ScaledSeconds: ready = t.frameCount > r->frame && t.time >= r->until - 1e-6; break;
            case WaitKind::RealSeconds:
                ready = t.frameCount > r->frame && t.realtimeSinceStartup >= r->until - 1e-6;
                break;
            // Has no frame test, and an empty condition counts as met.
            case WaitKind::Until: ready = !r->condition || r->condition(); break;
            case WaitKind::None:
            case WaitKind::EndOfFrame: break;
        }
        if (ready) Resume(*r);
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    size_t count = roots_.size();
    for (size_t i = 0; i < count && i < roots_.size(); ++i) {
        RoutineRoot* r = roots_[i].get();
        // A routine that waits for the end of frame again is not revisited in this pass, as the
        // index has moved on.
        if (!r->done && !r->cancelled && r->wait == WaitKind::EndOfFrame) Resume(*r);
    }
    Collect();
}

}  // namespace eng
