#pragma once
// The frame clock. Scaled time stretches with the time scale; unscaled and real time do not.
// Inside a physics step DeltaTime() is the fixed step.

#include <cstdint>

namespace engine {

struct TimeState {
    static constexpr float kFixedDeltaTime = 0.02f;       // seconds per physics step
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;  // longer frames are cut to this

    float timeScale = 1.0f;
    float deltaTime = 0;          // scaled, this frame
    float unscaledDeltaTime = 0;  // this frame
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return TimeState::kFixedDeltaTime; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double Now();  // scaled seconds since start
    static double UnscaledNow();
    static double RealtimeSinceStartup();
    static int64_t FrameCount();
};

}  // namespace engine
