/*
 * Now asks the replacement source if one is set and the system clock otherwise. LocalTicks builds
 * on Now, so a replaced clock moves it too, while the offset still comes from the device's time
 * zone.
 */
#include "game/flow/DeviceClock.h"

#include <ctime>

namespace game {
namespace {

// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpochTicks = 621355968000000000ULL;

// An empty std::function tests as false, which is how Now sees that nothing is replaced.
DeviceClock::Source& Override() {
    static DeviceClock::Source source;
    return source;
}

}  // namespace

DeviceClock::TimePoint DeviceClock::Now() { return Override() ? Override()() : std::chrono::system_clock::now(); }

long DeviceClock::UtcOffsetSeconds(TimePoint when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // Daylight saving is included; a failed conversion counts as UTC.
    return localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
}

uint64_t DeviceClock::LocalTicks() {
    using namespace std::chrono;
    TimePoint now = Now();
    long long sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    long long local = sinceEpoch + static_cast<long long>(UtcOffsetSeconds(now)) * 10000000LL;
    // A clock set before 1970 still gives a tick count, not a wrapped one.
    return static_cast<uint64_t>(static_cast<long long>(kUnixEpochTicks) + local);
}

void DeviceClock::Set(Source source) { Override() = std::move(source); }

}  // namespace game
