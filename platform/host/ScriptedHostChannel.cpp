/*
 * Logs each call before looking for an answer, so the queries over the log also find calls that
 * got nothing back.
 */
#include "platform/host/ScriptedHostChannel.h"

#include <algorithm>

namespace eng {

ScriptedHostChannel::ScriptedHostChannel(HostOptions options) : options_(std::move(options)) {}

std::optional<HostValue> ScriptedHostChannel::Answer(const HostCall& call) {
    calls_.push_back(call);
    if (!available_) return std::nullopt;
    auto found = answers_.find(call.operation);
    if (found == answers_.end()) return std::nullopt;
    // The entry stays in the table, so repeated calls get the same answer until it is replaced or
    // cleared.
    return found->second;
}

// Returns copies in call order, which stay valid after ClearCalls.
std::vector<HostCall> ScriptedHostChannel::CallsTo(const std::string& operation) const {
    std::vector<HostCall> matching;
    for (const HostCall& call : calls_)
        if (call.operation == operation) matching.push_back(call);
    return matching;
}

int ScriptedHostChannel::CountOf(const std::string& operation) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.operation == operation; }));
}

}  // namespace eng
