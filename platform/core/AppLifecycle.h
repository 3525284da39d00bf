#pragma once
// The application leaving the screen and coming back: on a phone when the
// player switches to another app or locks the screen, on the desktop when the
// window loses the keyboard focus. The device layer reports it; whoever must
// react subscribes: sound stops, the preference store is flushed, a level in
// play pauses. A scene with nothing to pause simply has no such subscriber.
// Main thread only.
#include <functional>

namespace eng {

class AppLifecycle {
public:
    // `true` when the application went to the background, `false` when it came back.
    using Listener = std::function<void(bool background)>;

    // Unsubscribes when it goes, so a component can hold one as a member.
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription();
        Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        explicit operator bool() const { return id_ != 0; }

    private:
        friend class AppLifecycle;
        explicit Subscription(int id) : id_(id) {}
        int id_ = 0;
    };

    [[nodiscard]] static Subscription Subscribe(Listener listener);

    // Each tells the listeners once per change: a second background report
    // (phones send "will enter" and "did enter") is not passed on. Listeners
    // hear a background in the order they subscribed and the return in the
    // reverse order; one that unsubscribes another meanwhile is safe.
    static void EnterBackground();
    static void EnterForeground();
    static bool InBackground();
};

}  // namespace eng
