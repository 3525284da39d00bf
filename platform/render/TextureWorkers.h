#pragma once
// A few threads that make texture pixels ahead of their first use, while a
// scene loads and its first frames draw. Owned by the renderer while it has
// a GL context (a headless run makes no pixels); the destructor lets the
// running jobs finish and joins every thread, and jobs never started stay
// with their textures, which make them on first use.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/TextureJob.h"

namespace eng {

class TextureWorkers {
public:
    // 0 threads: one fewer than the machine's cores, at least one and at most four.
    explicit TextureWorkers(int threads = 0);
    ~TextureWorkers();
    TextureWorkers(const TextureWorkers&) = delete;
    TextureWorkers& operator=(const TextureWorkers&) = delete;

    void Queue(std::weak_ptr<TextureJob> job);
    int threadCount() const { return static_cast<int>(threads_.size()); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<TextureJob>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
