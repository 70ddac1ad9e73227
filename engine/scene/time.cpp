/*
 * Keeps unscaled time, scaled time and physics time, the last trailing scaled time in fixed steps.
 * BeginFrame advances the first two; NextPhysicsStep is then called until it answers false, and
 * while a step is open, DeltaTime and ExactNow answer for that step. The plain `clocks` are for
 * one thread, and the values that others may ask for are atomic.
 */
#include "scene/time.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace Engine {
namespace {

constexpr float MaxTimeScale = 100;
constexpr float MinFixedDeltaTime = 0.001f;
constexpr double StepTolerance = 1e-6;

struct Clocks {
    double now = 0;
    double physicsNow = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    bool isInPhysicsStep = false;
};

Clocks clocks;
std::atomic<double> unscaledNow = 0;
std::atomic<int> frameCount = 0;
std::atomic<float> frameStep = 0;

double WallSeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fixes the zero of the wall clock while the program loads; otherwise it would be the first query.
[[maybe_unused]] const double wallClockStart = WallSeconds();

} // namespace

float Time::DeltaTime() {
    return clocks.isInPhysicsStep ? clocks.fixedDeltaTime : clocks.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return clocks.unscaledDeltaTime;
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(frameStep > 0 ? unscaledNow.load() : WallSeconds());
}
int Time::FrameCount() {
    return frameCount;
}
float Time::TimeScale() {
    return clocks.timeScale;
}
void Time::SetTimeScale(float scale) {
    clocks.timeScale = std::fmin(std::fmax(scale, 0.0f), MaxTimeScale);
}
float Time::FixedDeltaTime() {
    return clocks.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    clocks.fixedDeltaTime = std::fmax(seconds, MinFixedDeltaTime);
}
double Time::ExactNow() {
    return clocks.isInPhysicsStep ? clocks.physicsNow : clocks.now;
}
double Time::ExactUnscaledNow() {
    return unscaledNow;
}

float Time::FrameStep() {
    return frameStep;
}
void Time::SetFrameStep(float seconds) {
    frameStep = seconds;
}

void Time::BeginFrame() {
    const bool isStepped = frameStep > 0;
    // After a run of fixed steps the unscaled time can be ahead of the wall clock; it then stands
    // still rather than going back.
    const double length = isStepped ? FrameStep() : std::fmax(WallSeconds() - unscaledNow, 0.0);
    unscaledNow += length;
    clocks.unscaledDeltaTime = static_cast<float>(length);
    // A 2 s frame at time scale 0.5 adds 2 to the unscaled time but 1/3 * 0.5, about 0.167, to the
    // scaled. A fixed step is not capped.
    const float counted = isStepped ? FrameStep() : std::fmin(clocks.unscaledDeltaTime, MaximumDeltaTime);
    clocks.deltaTime = counted * clocks.timeScale;
    clocks.now += clocks.deltaTime;
    ++frameCount;
}

bool Time::NextPhysicsStep() {
    // With steps of 0.02, a scaled time of 0.05 gives steps to 0.02 and 0.04, and the remaining
    // 0.01 counts towards later frames. The tolerance admits a step that passes the frame's time
    // only by rounding.
    clocks.isInPhysicsStep = clocks.physicsNow + clocks.fixedDeltaTime <= clocks.now + StepTolerance;
    if (clocks.isInPhysicsStep) {
        clocks.physicsNow += clocks.fixedDeltaTime;
    }
    return clocks.isInPhysicsStep;
}

void Time::Reset() {
    clocks = {};
    unscaledNow = 0;
    frameCount = 0;
}

} // namespace Engine
