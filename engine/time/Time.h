#pragma once
// Frame time of the current world. Scaled times follow the time scale (global, survives scene
// loads); unscaled ones do not. Inside FixedUpdate, deltaTime() is the fixed step.

#include <cstdint>

namespace Engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; // caps the fixed steps one slow frame may run
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
double timeAsDouble();
double unscaledTimeAsDouble();
float timeScale();
/// Negative or non-finite scales are refused with an error log.
void SetTimeScale(float scale);
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
uint64_t frameCount();
int targetFrameRate();
void SetTargetFrameRate(int fps);
} // namespace Time

} // namespace Engine
