#pragma once
// No host activity: every call sends nothing and answers with nothing, so
// callers fall back to their own defaults.
#include "platform/host/HostChannel.h"

namespace eng {

class NoneHostChannel : public HostChannel {
public:
    HostKind kind() const override { return HostKind::None; }
    bool Available() const override { return false; }

protected:
    std::optional<HostValue> Answer(const HostCall& call) override;

private:
    bool told_ = false;
};

}  // namespace eng
