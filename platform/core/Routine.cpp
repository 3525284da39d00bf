/*
 * Implements ownership of coroutine frames and the suspending half of the waits. A wait finds the
 * shared root through the promise and writes there what it waits for; the scheduler reads that
 * later to decide when to resume.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        // Emptied so that one Routine alone destroys the frame.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an exception");
    }
    // The mark goes on the shared root, so an exception in an awaited routine ends the whole chain
    // for the scheduler.
    if (root) root->done = true;
}

namespace Wait {
namespace {
RoutineRoot* Prepare(Routine::Handle h, WaitKind kind) {
    RoutineRoot* root = h.promise().root;
    if (!root) return nullptr;
    // Remembers the innermost suspended routine, so resuming continues there and not in the outer
    // one. Without a root nothing is recorded.
    root->current = h;
    root->wait = kind;
    root->frame = root->world ? root->world->time().frameCount : 0;
    root->condition = nullptr;
    return root;
}
}  // namespace

void Seconds::await_suspend(Routine::Handle h) const {
    // At time 10.0, a wait of 0.5 gives until = 10.5.
    if (auto* r = Prepare(h, WaitKind::ScaledSeconds)) r->until = r->world->time().time + seconds;
}
void RealSeconds::await_suspend(Routine::Handle h) const {
    if (auto* r = Prepare(h, WaitKind::RealSeconds)) r->until = r->world->time().realtimeSinceStartup + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const { Prepare(h, WaitKind::NextFrame); }
void Until::await_suspend(Routine::Handle h) const {
    if (auto* r = Prepare(h, WaitKind::Until)) r->condition = condition;
}
void EndOfFrame::await_suspend(Routine::Handle h) const { Prepare(h, WaitKind::EndOfFrame); }
}  // namespace Wait

}  // namespace eng
