#pragma once
// Resumable routines: C++20 coroutines owned by a component and resumed by the
// world's scheduler.
//
//   Routine Blink() {
//       co_await Wait::Seconds(0.5f);   // scaled time: stops while paused
//       co_await Wait::NextFrame();
//       co_await OtherRoutine();        // runs it to its end first
//   }
//
// Stopping the component's routines, destroying the component or deactivating
// its object ends them; disabling the component alone does not.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class Component;
class World;
class Routine;
using RoutineId = uint64_t;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame };

// The bookkeeping of one started routine, shared by the routines it awaits.
struct RoutineRoot {
    RoutineId id = 0;
    World* world = nullptr;
    Component* owner = nullptr;
    std::coroutine_handle<> top;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    bool done = false;
    bool cancelled = false;
    bool running = false;
    bool isInvoke = false;
    std::string invokeName;
};

class Routine {
public:
    struct promise_type {
        RoutineRoot* root = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.root) p.root->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().root = parent.promise().root;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() noexcept {}

private:
    Handle handle_;
};

namespace Wait {

// Base of the waits: records on the routine's root what it waits for.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct Seconds : WaitBase {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};

struct RealSeconds : WaitBase {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

struct Until : WaitBase {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
};

struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};

}  // namespace Wait
}  // namespace eng
