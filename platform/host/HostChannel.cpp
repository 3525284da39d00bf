/*
 * Passes game calls to the host and carries host messages back. The typed calls all go through
 * Invoke, which vets the name, asks the subclass's Answer and drops a result of the wrong type.
 * Messages reach the delivery hook directly through Deliver, or through Post, which queues them
 * under a mutex until the next Update. One process-wide slot holds the current channel and is
 * filled with a none channel on demand.
 */
#include "platform/host/HostChannel.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/host/DesktopHostChannel.h"
#ifdef __ANDROID__
#include "platform/host/AndroidHostChannel.h"
#endif
#include "platform/host/NoneHostChannel.h"
#include "platform/host/ScriptedHostChannel.h"

namespace eng {
namespace {

constexpr size_t kLongestOperation = 64;

// Accepts ASCII letters, underscores and, after the first character, digits: "open2" passes,
// "2open" and "a.b" do not. The explicit ranges keep the result independent of the locale.
bool PlainIdentifier(const std::string& name) {
    if (name.empty() || name.size() > kLongestOperation) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

std::shared_ptr<HostChannel>& CurrentSlot() {
    static std::shared_ptr<HostChannel> current;
    return current;
}

}  // namespace

HostChannel::~HostChannel() = default;

std::optional<HostValue> HostChannel::Invoke(const HostCall& call) {
    if (!PlainIdentifier(call.operation)) {
        Log::Warning("Host call refused: operation name is not a plain identifier");
        return std::nullopt;
    }
    std::optional<HostValue> answer = Answer(call);
    // A caller that asked for no result gets nullopt without a warning, even when the host
    // produced a value.
    if (!answer || call.result == HostResult::None) return std::nullopt;
    // The std::get in each typed call depends on this check. Nothing is converted: an integer 1
    // answered to CallBool is dropped, not read as true.
    if (!HostValueMatches(*answer, call.result)) {
        Log::Warning("Host answered " + call.operation + " with " + DescribeHostValue(*answer) + " where " +
                     HostResultName(call.result) + " was expected; the answer is ignored");
        return std::nullopt;
    }
    return answer;
}

void HostChannel::Call(const std::string& operation, std::vector<HostArg> args, HostScope scope) {
    Invoke({operation, std::move(args), scope, HostResult::None});
}

std::optional<bool> HostChannel::CallBool(const std::string& operation, std::vector<HostArg> args, HostScope scope) {
    auto answer = Invoke({operation, std::move(args), scope, HostResult::Bool});
    if (!answer) return std::nullopt;
    return std::get<bool>(*answer);
}

std::optional<int32_t> HostChannel::CallInt(const std::string& operation, std::vector<HostArg> args,
                                            HostScope scope) {
    auto answer = Invoke({operation, std::move(args), scope, HostResult::Int});
    if (!answer) return std::nullopt;
    return std::get<int32_t>(*answer);
}

std::optional<std::string> HostChannel::CallString(const std::string& operation, std::vector<HostArg> args,
                                                   HostScope scope) {
    auto answer = Invoke({operation, std::move(args), scope, HostResult::String});
    if (!answer) return std::nullopt;
    return std::get<std::string>(std::move(*answer));
}

// The result tells whether a hook was called, not whether the named object handled the message.
bool HostChannel::Deliver(const std::string& objectName, const std::string& message) {
    // A copy: the receiver may set a new hook while it handles the message.
    Delivery hook = delivery_;
    if (!hook) {
        Log::Warning("Host message " + QuoteForLog(message) + " for " + QuoteForLog(objectName) +
                     " dropped: nothing receives host messages");
        return false;
    }
    hook(objectName, message);
    return true;
}

void HostChannel::Post(std::string objectName, std::string message) {
    // Guards the queue against the swap in Update, so another thread can post; the hook itself
    // runs later, on the thread that calls Update.
    std::lock_guard lock(postedMutex_);
    posted_.emplace_back(std::move(objectName), std::move(message));
}

void HostChannel::Update(float unscaledDeltaSeconds) {
    // A NaN, infinite or negative step becomes zero, so timers cannot run backwards, yet Advance
    // and the queued messages still get their turn.
    if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0) unscaledDeltaSeconds = 0;
    Advance(unscaledDeltaSeconds);
    std::vector<std::pair<std::string, std::string>> ready;
    {
        std::lock_guard lock(postedMutex_);
        // Taking the whole queue and delivering after the lock is released lets a hook call Post
        // freely. If the first of two messages posts a third, the two go out now and the third
        // waits for the next Update.
        ready.swap(posted_);
    }
    for (auto& [object, message] : ready) Deliver(object, message);
}

std::unique_ptr<HostChannel> HostChannel::Create(HostKind kind, const HostOptions& options) {
    switch (kind) {
        case HostKind::Desktop: return std::make_unique<DesktopHostChannel>(options);
        case HostKind::Scripted: return std::make_unique<ScriptedHostChannel>(options);
        case HostKind::Android:
#ifdef __ANDROID__
            return CreateAndroidHostChannel();
#else
            Log::Error("This build has no Android host activity; using none");
            break;
#endif
        case HostKind::None: break;
    }
    // Shared fallback for None, for Android in a build without it and for a value outside the
    // enum.
    return std::make_unique<NoneHostChannel>();
}

std::unique_ptr<HostChannel> HostChannel::Create(std::string_view kind, const HostOptions& options) {
    if (auto parsed = HostKindFromName(kind)) return Create(*parsed, options);
    Log::Error("Unknown host channel " + QuoteForLog(kind) + " (this build has none, desktop and scripted); using none");
    return Create(HostKind::None, options);
}

// The reference holds only until SetCurrent replaces the channel, so fetch it again instead of
// storing it.
HostChannel& HostChannel::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_shared<NoneHostChannel>();
    return *slot;
}

void HostChannel::SetCurrent(std::unique_ptr<HostChannel> channel) {
    // Null empties the slot, and the next Current() fills it again. The old channel is destroyed
    // here unless UpdateCurrent still holds it.
    CurrentSlot() = channel ? std::shared_ptr<HostChannel>(std::move(channel)) : nullptr;
}

void HostChannel::UpdateCurrent(float unscaledDeltaSeconds) {
    // Called for its side effect: it fills an empty slot, so the pointer copied next is not null.
    Current();
    // This extra reference keeps the channel alive if a hook calls SetCurrent during the update;
    // without it, Update would carry on inside a destroyed object.
    std::shared_ptr<HostChannel> keep = CurrentSlot();
    keep->Update(unscaledDeltaSeconds);
}

}  // namespace eng
