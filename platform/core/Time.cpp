/*
 * Answers time queries from the current world's GameTime. While inFixedStep is set, deltaTime and
 * time switch to the fixed-step values, so the same component code works in both kinds of step.
 */
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/World.h"

namespace eng {

namespace {
const GameTime& Now() { return World::Current().time(); }
}  // namespace

float Time::deltaTime() {
    const GameTime& t = Now();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::time() {
    const GameTime& t = Now();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(Now().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Now().realtimeSinceStartup); }
float Time::timeScale() { return Now().timeScale; }
void Time::SetTimeScale(float scale) {
    // NaN, infinity and negative values all become 0, which pauses scaled time.
    if (!std::isfinite(scale) || scale < 0) scale = 0;
    World::Current().timeMutable().timeScale = scale;
}
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }
uint64_t Time::frameCount() { return Now().frameCount; }

}  // namespace eng
