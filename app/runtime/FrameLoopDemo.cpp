// A small component for the headless demo: shows the frame loop, fixed
// steps and routines on scaled and real time, including a pause.
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace app {

class FrameLoopDemo : public eng::Component {
public:
    float pauseAt = 1.0f;
    float pauseFor = 1.0f;
    int fixedSteps = 0;

    void Start() override {
        eng::Log::Info("Demo: started; routines run on scaled time, fixed steps every 0.02 s");
        StartRoutine(Tick());
        StartRoutine(Pause());
    }
    void FixedUpdate() override { ++fixedSteps; }

private:
    // Has no end of its own: each pass waits one second of scaled time, so while Pause holds the
    // time scale at 0 the count stands still and nothing is logged. The counter is the number of
    // waits finished, not a reading of the clock.
    eng::Routine Tick() {
        for (int second = 1;; ++second) {
            co_await eng::Wait::Seconds(1.0f);
            eng::Log::Info("Demo: " + std::to_string(second) + " s of game time, frame " +
                           std::to_string(eng::Time::frameCount()) + ", " + std::to_string(fixedSteps) +
                           " fixed steps");
        }
    }
    eng::Routine Pause() {
        co_await eng::Wait::Seconds(pauseAt);
        eng::Time::SetTimeScale(0);
        eng::Log::Info("Demo: paused (time scale 0)");
        // Waits on real time because scaled time stands still at scale 0; a wait with Seconds here
        // would never end and the game would stay paused.
        co_await eng::Wait::RealSeconds(pauseFor);
        // Sets the scale to 1 whatever it was before the pause.
        eng::Time::SetTimeScale(1);
        eng::Log::Info("Demo: resumed after " + std::to_string(pauseFor) + " s of real time");
    }
};

REGISTER_COMPONENT(FrameLoopDemo, t) {
    t.Field("pauseAt", &FrameLoopDemo::pauseAt);
    t.Field("pauseFor", &FrameLoopDemo::pauseFor);
}

}  // namespace app
