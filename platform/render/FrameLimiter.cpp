/*
 * Paces frames against a running deadline, next_, which moves on by one period per call, so a
 * slightly late frame is made up by shorter sleeps after it. Setting a new rate restarts the
 * schedule.
 */
#include "platform/render/FrameLimiter.h"

#include <cmath>
#include <thread>

namespace eng {

void FrameLimiter::SetTargetFps(double fps) {
    fps_ = (std::isfinite(fps) && fps > 0.0) ? std::min(fps, 10000.0) : 0.0;
    started_ = false;
}

double FrameLimiter::Wait() {
    const auto now = Clock::now();
    if (started_) lastFrame_ = std::chrono::duration<double>(now - last_).count();
    double slept = 0.0;
    if (fps_ > 0.0) {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
        if (!started_) next_ = now;
        next_ += period;
        // At 50 fps the period is 20 ms: 30 ms past the deadline returns at once and keeps the
        // schedule, over 80 ms starts afresh.
        if (next_ > now) {
            std::this_thread::sleep_until(next_);
            slept = std::chrono::duration<double>(next_ - now).count();
        } else if (now - next_ > period * 4) {
            next_ = now;  // far behind (a stall): start over instead of racing to catch up
        }
    }
    started_ = true;
    last_ = Clock::now();
    return slept;
}

}  // namespace eng
