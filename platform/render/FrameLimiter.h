#pragma once
// Holds the frame rate down to a target by sleeping out the rest of each
// frame's time. Used when v-sync is off or unavailable (offscreen drivers
// swap at once) so that a window does not spin a core at thousands of frames.
#include <chrono>

namespace eng {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameLimiter(double targetFps = 60.0) { SetTargetFps(targetFps); }
    // 0 or less (or not finite) turns the limit off.
    void SetTargetFps(double fps);
    double targetFps() const { return fps_; }

    // Call once per frame after presenting; returns the seconds slept.
    double Wait();
    // Seconds between the last two calls to Wait (0 before the second).
    double lastFrameSeconds() const { return lastFrame_; }

private:
    double fps_ = 0.0;
    Clock::time_point next_{};
    Clock::time_point last_{};
    bool started_ = false;
    double lastFrame_ = 0.0;
};

}  // namespace eng
