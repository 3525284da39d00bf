#pragma once
// The device's own clock, which the player can set to anything. The menu's
// character countdowns and the timed unlock (when it is told not to ask a
// time service) read it through here, so tests can put it where they like.
#include <chrono>
#include <cstdint>
#include <functional>

namespace game {

class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint Now();
    // Now on the local wall clock, in 100-nanosecond ticks since midnight of
    // 1 January of the year 1.
    static uint64_t LocalTicks();
    // The local wall clock's offset from UTC at `when`, in seconds.
    static long UtcOffsetSeconds(TimePoint when);

    // Replaces the clock; an empty source gives the system clock back.
    static void Set(Source source);
};

}  // namespace game
