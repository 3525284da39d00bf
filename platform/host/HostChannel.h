#pragma once
// The game's line to the host activity that surrounds it (advertisements,
// channel and age answers, store pages, leaving the game). Game code calls
// operations by name; the host answers and, for rewarded videos, sends a
// message back to a named scene object through the delivery hook.
//
// Which channel is used is decided at start-up: "none" (no host), "desktop"
// (a stand-in that answers from settings and shows its panels as overlays),
// "scripted" (tests) or, on a phone, "android" (the Java activity, see
// JniHostChannel). Everything here runs on the main thread, except
// Post(), which a host may call from its own thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/HostCall.h"
#include "platform/host/HostOptions.h"

namespace eng {

class HostChannel {
public:
    using Delivery = std::function<void(const std::string& objectName, const std::string& message)>;

    virtual ~HostChannel();
    HostChannel(const HostChannel&) = delete;
    HostChannel& operator=(const HostChannel&) = delete;

    virtual HostKind kind() const = 0;
    // False when there is no host activity to talk to: calls then send
    // nothing and answer with nothing.
    virtual bool Available() const = 0;

    // Performs one call. The answer is given only when the host answered with
    // the kind of value the call expects; a wrong kind is reported once on
    // the console and treated as no answer. Operation names must be plain
    // identifiers (as Java method names are); anything else is refused.
    std::optional<HostValue> Invoke(const HostCall& call);

    // The same in the shape of the Java bridge.
    void Call(const std::string& operation, std::vector<HostArg> args = {},
              HostScope scope = HostScope::Activity);
    std::optional<bool> CallBool(const std::string& operation, std::vector<HostArg> args = {},
                                 HostScope scope = HostScope::Activity);
    std::optional<int32_t> CallInt(const std::string& operation, std::vector<HostArg> args = {},
                                   HostScope scope = HostScope::Activity);
    std::optional<std::string> CallString(const std::string& operation, std::vector<HostArg> args = {},
                                          HostScope scope = HostScope::Activity);

    // Host to game. The game sets the hook (it sends the message to the named
    // scene object); without a hook a message is dropped with a warning.
    void SetDelivery(Delivery hook) { delivery_ = std::move(hook); }
    bool HasDelivery() const { return static_cast<bool>(delivery_); }
    // Delivers at once, on the calling (main) thread.
    bool Deliver(const std::string& objectName, const std::string& message);
    // Any thread: queued and delivered by the next Update().
    void Post(std::string objectName, std::string message);

    // Once a frame on the main thread with real (unscaled) seconds, so that
    // the host's panels keep counting while the game is paused. Delivers
    // posted messages.
    void Update(float unscaledDeltaSeconds);

    // A channel of the given kind. Create(name) accepts "none", "desktop" and
    // "scripted"; any other name gives one console error and "none".
    static std::unique_ptr<HostChannel> Create(HostKind kind, const HostOptions& options = {});
    static std::unique_ptr<HostChannel> Create(std::string_view kind, const HostOptions& options = {});

    // The process-wide channel; a "none" channel until one is set. Setting
    // null goes back to "none".
    static HostChannel& Current();
    static void SetCurrent(std::unique_ptr<HostChannel> channel);
    // Updates the current channel; safe even when a delivered message makes
    // the game replace the channel meanwhile.
    static void UpdateCurrent(float unscaledDeltaSeconds);

protected:
    HostChannel() = default;
    virtual std::optional<HostValue> Answer(const HostCall& call) = 0;
    virtual void Advance(float /*unscaledDeltaSeconds*/) {}

private:
    Delivery delivery_;
    std::mutex postedMutex_;
    std::vector<std::pair<std::string, std::string>> posted_;
};

}  // namespace eng
