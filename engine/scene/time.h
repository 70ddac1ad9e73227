#pragma once

#include "reflect/markers.h"

namespace Engine {

/// The engine's clocks, in seconds. All but the real time stand still during a frame.
class ZQ_CLASS Time {
public:
    /// A longer frame counts as this long in scaled time.
    static constexpr float MaximumDeltaTime = 1.0f / 3;

    /// Scaled time since start-up.
    ZQ_PROPERTY static float Now() { return static_cast<float>(ExactNow()); }
    /// The scaled length of the last frame or, inside a physics step, of that step.
    ZQ_PROPERTY static float DeltaTime();
    ZQ_PROPERTY static float UnscaledNow() { return static_cast<float>(ExactUnscaledNow()); }
    ZQ_PROPERTY static float UnscaledDeltaTime();

    /// The wall clock, except under a fixed frame step, where it is the unscaled time. Any thread may ask.
    ZQ_PROPERTY static float RealtimeSinceStartup();
    /// Any thread may ask.
    ZQ_PROPERTY static int FrameCount();

    /// From 0 to 100. It takes effect with the next frame.
    ZQ_PROPERTY static float TimeScale();
    ZQ_PROPERTY static void SetTimeScale(float scale);

    /// The length of a physics step: at least a millisecond, and 0.02 at first.
    ZQ_PROPERTY static float FixedDeltaTime();
    ZQ_PROPERTY static void SetFixedDeltaTime(float seconds);

    /// Above 0, every frame is exactly this long and waits for pending local file reads, so a run repeats.
    ZQ_NATIVE static float FrameStep();
    ZQ_NATIVE static void SetFrameStep(float seconds);

    ZQ_NATIVE static double ExactNow();
    ZQ_NATIVE static double ExactUnscaledNow();

private:
    friend class FrameLoop;

    static void BeginFrame();
    /// Answers false, and leaves the physics steps, when physics has caught up with the frame.
    static bool NextPhysicsStep();
    static void Reset();
};

} // namespace Engine
