#include "platform/anim/ClipEventCrossing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

namespace {

// A very long step over a very short clip would list thousands of passes;
// only the last ones matter to anybody watching.
constexpr double kMaxPasses = 64;

// Events in local time [a, b) in time order; the clip end is included when
// the pass reaches it.
void Forward(const std::vector<size_t>& order, const std::vector<float>& times, double a, double b, double length,
             bool includeEnd, const std::function<void(size_t)>& fire) {
    for (size_t i : order) {
        const double e = times[i];
        if ((e >= a && e < b) || (includeEnd && e >= length && b >= length && a < length)) fire(i);
    }
}

// Backwards pass: local time goes from a down to b (a > b); events in (b, a].
void Backward(const std::vector<size_t>& order, const std::vector<float>& times, double a, double b,
              const std::function<void(size_t)>& fire) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const double e = times[*it];
        if (e > b && e <= a) fire(*it);
    }
}

}  // namespace

void ForEachCrossedEvent(const std::vector<float>& eventTimes, float from, float to, float length, WrapMode mode,
                         const std::function<void(size_t)>& fire) {
    if (eventTimes.empty() || !std::isfinite(from) || !std::isfinite(to) || to <= from) return;
    std::vector<size_t> order(eventTimes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return eventTimes[a] < eventTimes[b]; });

    const double len = length;
    if (!(len > 0)) {
        // A clip with no length passes all its events on its first step.
        if (from <= 0)
            for (size_t i : order) fire(i);
        return;
    }
    if (mode != WrapMode::Loop && mode != WrapMode::PingPong) {
        if (from >= len) return;
        Forward(order, eventTimes, from, std::min<double>(to, len), len, true, fire);
        return;
    }
    double first = std::floor(from / len);
    const double last = std::floor(to / len);
    if (last - first > kMaxPasses) first = last - kMaxPasses;
    for (double k = first; k <= last; ++k) {
        const double passStart = k * len;
        const double a = std::max<double>(from, passStart) - passStart;
        const double b = std::min<double>(to, passStart + len) - passStart;
        if (b <= a) continue;
        const bool backwards = mode == WrapMode::PingPong && std::fmod(k, 2.0) != 0.0;
        if (backwards) Backward(order, eventTimes, len - a, len - b, fire);
        // In ping-pong the turn at the end belongs to the backward pass.
        else Forward(order, eventTimes, a, b, len, mode == WrapMode::Loop, fire);
    }
}

}  // namespace eng
