/*
 * Works out how many fixed steps a frame owes and gives static access to the clock of the current
 * world. FixedStepTimer carries leftover time in _accumulator between calls; the Time functions
 * keep nothing themselves.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

// With step 0.02 and delta 0.05, an empty accumulator gives 2 steps and a fraction of about 0.5.
FixedStepTimer::Result FixedStepTimer::Advance(float scaledDelta, float step, int maxSteps) {
    if (step <= 0) return {0, 0};
    _accumulator += std::max(0.0f, scaledDelta);
    int steps = 0;
    // A tiny epsilon keeps 0.02 + 0.02 + ... from missing a step to rounding.
    while (_accumulator + 1e-7 >= step && steps < maxSteps) {
        _accumulator -= step;
        ++steps;
    }
    if (steps == maxSteps && _accumulator >= step) _accumulator = 0;  // drop the backlog after a stall
    // The epsilon may let a step through slightly early, leaving a tiny negative rest.
    if (_accumulator < 0) _accumulator = 0;
    return {steps, static_cast<float>(_accumulator / step)};
}

static TimeState& T() {
    return World::Current().Clock();
}

float Time::deltaTime() {
    return T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time cannot be set to run backwards.
    T().timeScale = std::max(0.0f, scale);
}
double Time::time() {
    return T().time;
}
double Time::realtimeSinceStartup() {
    return T().realTime;
}
float Time::stepFraction() {
    return T().stepFraction;
}
std::int64_t Time::frameCount() {
    return T().frameCount;
}
int Time::targetFrameRate() {
    return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    T().targetFrameRate = fps;
}

}  // namespace engine
