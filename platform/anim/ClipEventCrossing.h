#pragma once
// Which clip events a step of playback passes over. A clip's running time
// keeps growing while it plays; wrap modes fold it back into the clip. Each
// event fires exactly once each time playback passes its moment: once per
// pass when looping, on the way out and on the way back in ping-pong.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/anim/WrapMode.h"

namespace eng {

// `from` and `to` are running times with to >= from >= 0. Events are reported
// in the order playback meets them.
void ForEachCrossedEvent(const std::vector<float>& eventTimes, float from, float to, float length, WrapMode mode,
                         const std::function<void(size_t)>& fire);

}  // namespace eng
