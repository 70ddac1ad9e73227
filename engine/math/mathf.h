#pragma once

#include "reflect/markers.h"

#include <cmath>
#include <numbers>

namespace Engine {

/// Single-precision helpers. Unlike `std::clamp`, the clamps accept limits in the wrong order.
class ZQ_CLASS Mathf {
public:
    static constexpr float Pi = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = Pi / 180;
    static constexpr float Rad2Deg = 180 / Pi;

    static float Clamp(float value, float low, float high) { return ClampAny(value, low, high); }
    ZQ_NATIVE static int Clamp(int value, int low, int high) { return ClampAny(value, low, high); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
    static float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
    /// 1 for 0.
    static float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

    /// Wraps into [0, length).
    static float Repeat(float value, float length) {
        const float wrapped = value - std::floor(value / length) * length;
        return wrapped >= 0 && wrapped < length ? wrapped : 0;
    }

    static bool Approximately(float a, float b) {
        return a == b || std::abs(b - a) < 1e-6f * std::fmax(std::abs(a), std::abs(b));
    }

    /// A critically damped spring from `current` towards `target` that arrives in about `smoothTime`; the
    /// caller keeps `velocity` from one step to the next. A step that would reach or pass the target ends on
    /// it, with no velocity left.
    ZQ_NATIVE static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                      float deltaTime) {
        smoothTime = std::fmax(0.0001f, smoothTime);
        const float omega = 2 / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = current - target;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        const float result = target + (change + temp) * decay;
        if ((target - current > 0) == (result > target)) {
            velocity = 0;
            return target;
        }
        return result;
    }

private:
    template <class Number>
    static Number ClampAny(Number value, Number low, Number high) {
        if (value < low) {
            return low;
        }
        return value > high ? high : value;
    }
};

} // namespace Engine
