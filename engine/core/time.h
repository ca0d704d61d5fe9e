#pragma once
// Frame and physics time. Game code reads the clock through Time's static functions, which answer for
// the current world.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;      // game time since start (scaled)
    double realTime = 0;  // real time since start
    float deltaTime = 0;  // scaled frame time (the fixed step inside physics steps)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxStepsPerFrame = 8;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    float frameDeltaTime = 0;         // the scaled frame time, kept while deltaTime shows the fixed step
    std::int64_t fixedStepCount = 0;  // physics steps taken since start
    float stepFraction = 0;           // part of a step already due but not yet stepped (0..1)
};

// Turns frame times into a whole number of fixed physics steps. Leftover time carries into the next
// frame; after a long stall the steps are capped and the backlog dropped, so the game slows down rather
// than spiralling.
class FixedStepTimer {
public:
    struct Result {
        int steps;
        float alpha;  // fraction of a step left over: drawing blends the last two stepped states by it
    };
    Result Advance(float scaledDelta, float step, int maxSteps);
    void Reset() { _accumulator = 0; }
    double Accumulator() const { return _accumulator; }

private:
    double _accumulator = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double realtimeSinceStartup();
    // How far the clock has run past the last physics step, in steps (0..1).
    static float stepFraction();
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
