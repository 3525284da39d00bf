#pragma once
// An engine subsystem (physics, navigation, animation, audio, rendering,
// input, interface) plugged into the world's frame.
namespace eng {

class World;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Systems run in ascending order; ties keep the order they were added in.
    virtual int Order() const { return 0; }

    virtual void BeginFrame(World&) {}                  // 1. read input
    virtual void FixedStep(World&, float /*dt*/) {}     // 2. one physics step
    virtual void AfterFixedStep(World&) {}              // 2. trigger and collision hooks
    virtual void Animate(World&, float /*dt*/) {}       // 5. clip players, state machines, timeline
    virtual void Render(World&) {}                      // 7. cameras, effects, canvas
    virtual void EndFrame(World&) {}                    // 8. after destroys and scene changes
    virtual void OnSceneUnloading(World&) {}            // before a scene's objects go
    virtual void OnSceneLoaded(World&) {}               // after a scene's objects are awake
};

}  // namespace eng
