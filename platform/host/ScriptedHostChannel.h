#pragma once
// A host for tests: it records every call with its arguments, answers from a
// table the test fills, and sends "RewardSuccess" when the test says so.
#include <map>

#include "platform/host/HostChannel.h"

namespace eng {

class ScriptedHostChannel : public HostChannel {
public:
    explicit ScriptedHostChannel(HostOptions options = {});

    HostKind kind() const override { return HostKind::Scripted; }
    bool Available() const override { return available_; }
    // An unavailable scripted host still records calls but answers nothing.
    void SetAvailable(bool available) { available_ = available; }

    // The answer to every later call of `operation` (whatever its scope).
    void SetAnswer(const std::string& operation, HostValue value) { answers_[operation] = std::move(value); }
    void ClearAnswer(const std::string& operation) { answers_.erase(operation); }

    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<HostCall> CallsTo(const std::string& operation) const;
    int CountOf(const std::string& operation) const;
    void ClearCalls() { calls_.clear(); }

    // "RewardSuccess" to the reward object, now.
    bool DeliverReward() { return Deliver(options_.rewardObject, "RewardSuccess"); }
    const HostOptions& options() const { return options_; }

protected:
    std::optional<HostValue> Answer(const HostCall& call) override;

private:
    HostOptions options_;
    bool available_ = true;
    std::map<std::string, HostValue> answers_;
    std::vector<HostCall> calls_;
};

}  // namespace eng
