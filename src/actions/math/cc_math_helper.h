#pragma once

#include "reflect/markers.h"

namespace ZqAction {

/// Sine and cosine that remember their last argument, degree conversions and an integer lerp.
class ZQ_CLASS CCMathHelper {
public:
    CCMathHelper() = delete;

    static float Sin(float radian);
    static float Cos(float radian);
    static float ToDegrees(float radians);
    static float ToRadians(float degrees);
    /// Computed in float and truncated toward zero.
    static int Lerp(int value1, int value2, float amount);
};

} // namespace ZqAction
