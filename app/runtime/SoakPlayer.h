#pragma once
// A random player for the soak. It plays through the same input layer as a
// person: keys and buttons held for a while, looking about, and taps on
// whatever the interface shows (menus, panels, the HUD's buttons), so it
// leaves levels through the real pause, result and menu panels.
//
// Every choice comes from its own generator and from what the interface
// shows, never from the clock, so one seed plays the same frames again as
// long as the game does.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace eng {
class World;
}

namespace app {

class SoakPlayer {
public:
    explicit SoakPlayer(std::uint64_t seed);

    // Once a frame, before the world steps; `now` is the run's real (unscaled)
    // time, which goes on while the game is paused.
    void Step(eng::World& world, double now);
    // Lets go of everything it holds (before a scene change it did not make,
    // and at the end of the run).
    void ReleaseAll();

    // A hash of every action so far: two runs of one seed that print the
    // same digest made the same moves in the same frames.
    std::uint64_t digest() const { return digest_; }
    int actionCount() const { return actions_; }
    // The last actions, oldest first, each "12.350 tap Canvas/MainPage/Play".
    const std::deque<std::string>& recent() const { return recent_; }

private:
    struct Held {
        eng::KeyCode key;
        double until;
    };

    std::uint64_t Next();
    double Uniform(double lo, double hi);
    int Below(int n);

    void Decide(eng::World& world, double now);
    bool TapSomething(eng::World& world, double now);
    void Hold(eng::KeyCode key, double now, double seconds);
    void Press(eng::KeyCode key, double now);
    void Note(double now, const std::string& what);

    std::uint64_t state_;
    std::uint64_t digest_ = 0xcbf29ce484222325ull;
    int actions_ = 0;
    double nextDecision_ = 0;
    std::vector<Held> held_;
    eng::Vec2 look_{0, 0};
    double lookUntil_ = 0;
    int tapFinger_ = -1;  // a finger put down last frame, lifted this frame
    eng::Vec2 tapAt_{0, 0};
    std::deque<std::string> recent_;
};

}  // namespace app
