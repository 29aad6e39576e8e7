#pragma once
// Frame time of the running engine (static accessors over Engine::Instance()).
namespace engine {

struct TimeState {
    double time = 0;              // scaled, sum of deltaTime
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;         // scaled time of the last fixed step
    double fixedAccumulator = 0;
    int frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // From the engine's clock: simulated in tests, steady clock in the window.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static int frameCount();

    // Waits compare times with this slack, so nine frames of 1/60 s reach 0.15 s.
    static constexpr double kEpsilon = 1e-6;
};

}  // namespace engine
