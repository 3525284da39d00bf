/*
 * Each job goes from Idle through Running to Done under its own mutex, and whichever thread finds
 * it Idle makes the pixels. Take then waits for Done, while RunIfIdle returns at once if another
 * thread has begun. Separately, a process-wide list holds weak references to announced jobs until
 * TakeAnnounced empties it.
 */
#include "platform/render/TextureJob.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {
struct Announced {
    std::mutex mutex;
    std::vector<std::weak_ptr<TextureJob>> jobs;
};
Announced& Board() {
    static Announced a;
    return a;
}
}  // namespace

void TextureJob::Run(std::unique_lock<std::mutex>& lock) {
    state_ = State::Running;
    Maker make = std::move(make_);
    // Unlocked while the maker runs, so started() and RunIfIdle() need not wait for it; Running,
    // set beforehand, keeps other threads from making the pixels again.
    lock.unlock();
    TexturePixels made = make();
    lock.lock();
    result_ = std::move(made);
    state_ = State::Done;
    done_.notify_all();
}

TexturePixels TextureJob::Take() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Idle) Run(lock);
    done_.wait(lock, [&] { return state_ == State::Done; });
    // Moves the pixels out, so they go to one taker.
    return std::move(result_);
}

void TextureJob::RunIfIdle() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Idle) Run(lock);
}

bool TextureJob::started() const {
    std::lock_guard lock(mutex_);
    return state_ != State::Idle;
}

void TextureJob::Announce(const std::shared_ptr<TextureJob>& job) {
    auto& b = Board();
    std::lock_guard lock(b.mutex);
    // Nobody may be collecting (a test without a renderer): forget the ones already gone.
    if (b.jobs.size() >= 256)
        b.jobs.erase(std::remove_if(b.jobs.begin(), b.jobs.end(), [](auto& w) { return w.expired(); }), b.jobs.end());
    b.jobs.push_back(job);
}

std::vector<std::weak_ptr<TextureJob>> TextureJob::TakeAnnounced() {
    auto& b = Board();
    std::lock_guard lock(b.mutex);
    return std::exchange(b.jobs, {});
}

}  // namespace eng
