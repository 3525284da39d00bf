#pragma once
// Frame time. Scaled time stops when the time scale is 0 (pause); real time
// never stops. Inside a fixed step the frame time reads as the fixed step.
#include <cstdint>

namespace eng {

struct GameTime {
    double time = 0;                  // scaled seconds since start
    double unscaledTime = 0;          // real seconds since start, as stepped
    double realtimeSinceStartup = 0;  // same clock as unscaledTime
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Reads the time of the current world.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static uint64_t frameCount();
};

}  // namespace eng
