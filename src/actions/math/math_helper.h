/*
 * Supplies stateless scalar helpers for blending, limiting and angle work. Short ones are inline,
 * while the cubic curves and angle wrapping are defined out of line. SmoothStep builds on Clamp
 * and Hermite.
 */
#pragma once

#include "reflect/markers.h"

#include <cmath>

namespace ZqAction {

/// Scalar interpolation, clamping and angle functions. The vector, colour and transform types apply them
/// per component.
class ZQ_CLASS MathHelper {
public:
    static constexpr float E = 2.7182817f;
    static constexpr float Log10E = 0.4342945f;
    static constexpr float Log2E = 1.442695f;
    static constexpr float Pi = 3.1415927f;
    static constexpr float PiOver2 = 1.5707964f;
    static constexpr float PiOver4 = 0.7853982f;
    static constexpr float TwoPi = 6.2831855f;

    MathHelper() = delete;

    // At amount 1 the result can miss value2 through rounding: from 1e16 to 1 it gives 0, where
    // LerpPrecise gives 1.
    static float Lerp(float value1, float value2, float amount) {
        return value1 + (value2 - value1) * amount;
    }
    static float LerpPrecise(float value1, float value2, float amount) {
        return (1 - amount) * value1 + value2 * amount;
    }

    /// The upper limit is applied first, so the lower one wins when the two are crossed.
    static float Clamp(float value, float min, float max) { return ClampAny(value, min, max); }
    static int Clamp(int value, int min, int max) { return ClampAny(value, min, max); }

    // Comparisons with NaN are false, so value2 is returned if either argument is NaN; the order
    // of arguments then matters.
    static float Min(float value1, float value2) { return value1 < value2 ? value1 : value2; }
    static int Min(int value1, int value2) { return value1 < value2 ? value1 : value2; }
    static float Max(float value1, float value2) { return value1 > value2 ? value1 : value2; }
    static int Max(int value1, int value2) { return value1 > value2 ? value1 : value2; }

    static float Distance(float value1, float value2) { return std::abs(value1 - value2); }
    // Amounts (0, 0) give value1, (1, 0) value2 and (0, 1) value3.
    static float Barycentric(float value1, float value2, float value3, float amount1, float amount2) {
        return value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2;
    }
    static float CatmullRom(float value1, float value2, float value3, float value4, float amount);
    /// Exact at both ends.
    static float Hermite(float value1, float tangent1, float value2, float tangent2, float amount);
    // Zero tangents flatten both ends, and clamping holds the end values outside 0 to 1. From 0 to
    // 8 at 0.25 the result is 1.25.
    static float SmoothStep(float value1, float value2, float amount) {
        return Hermite(value1, 0, value2, 0, Clamp(amount, 0.0f, 1.0f));
    }

    static float ToDegrees(float radians) { return static_cast<float>(radians * 57.29577951308232); }
    static float ToRadians(float degrees) { return static_cast<float>(degrees * 0.017453292519943295); }

    /// Into (-π, π].
    static float WrapAngle(float angle);

    // A power of two has a single bit set: 8 & 7 is 0, but 12 & 11 is 8. The first test rejects 0,
    // which would pass the second, and stops value - 1 from overflowing at the lowest int.
    static bool IsPowerOfTwo(int value) { return value >= 1 && (value & (value - 1)) == 0; }

private:
    // With crossed limits, value 5, min 10 and max 0 go to 0 and then to 10.
    template <class Number>
    static Number ClampAny(Number value, Number min, Number max) {
        value = value > max ? max : value;
        return value < min ? min : value;
    }
};

} // namespace ZqAction
