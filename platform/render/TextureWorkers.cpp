/*
 * The threads sleep on one shared queue, and each takes the front job and makes its pixels outside
 * the queue's lock, so several jobs can run at once.
 */
#include "platform/render/TextureWorkers.h"

#include <algorithm>

namespace eng {

TextureWorkers::TextureWorkers(int threads) {
    // hardware_concurrency() may return 0, which becomes -1 and is clamped to 1; 4 cores give 3
    // threads, 16 give 4.
    if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

TextureWorkers::~TextureWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker between testing the condition and sleeping cannot miss
        // the wake-up.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void TextureWorkers::Queue(std::weak_ptr<TextureJob> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void TextureWorkers::Work() {
    while (true) {
        std::shared_ptr<TextureJob> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = queue_.front().lock();
            queue_.pop_front();
        }
        // A texture dropped before its turn has nothing left to make.
        if (job) job->RunIfIdle();
    }
}

}  // namespace eng
