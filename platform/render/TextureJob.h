#pragma once
// Pixels made when they are first needed: by the first thread that asks, or
// ahead of time by a worker (TextureWorkers). The maker runs at most once;
// a thread that asks while a worker is making them waits for that result.
//
// Makers must not write to the log (its sinks belong to the main thread):
// they hand back a note instead, which the taker writes.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

struct TexturePixels {
    std::vector<uint8_t> rgba;
    std::string warning;  // for the log, written by whoever takes the pixels
};

class TextureJob {
public:
    using Maker = std::function<TexturePixels()>;
    explicit TextureJob(Maker make) : make_(std::move(make)) {}
    TextureJob(const TextureJob&) = delete;
    TextureJob& operator=(const TextureJob&) = delete;

    // The pixels, made here unless a worker has started on them.
    TexturePixels Take();
    // Makes them unless some thread has started; for workers.
    void RunIfIdle();
    bool started() const;

    // Jobs announced since the last call, so that a renderer which will draw
    // can hand them to its workers while the scene is still loading.
    static void Announce(const std::shared_ptr<TextureJob>& job);
    static std::vector<std::weak_ptr<TextureJob>> TakeAnnounced();

private:
    enum class State { Idle, Running, Done };
    void Run(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Idle;
    Maker make_;
    TexturePixels result_;
};

}  // namespace eng
