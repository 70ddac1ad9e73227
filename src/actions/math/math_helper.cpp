/*
 * Evaluates cubic curves and wraps angles in double, rounding to float at the end to limit error.
 */
#include "actions/math/math_helper.h"

namespace ZqAction {

// The curve runs from value2 at amount 0 to value3 at amount 1; value1 and value4 only shape the
// slopes.
float MathHelper::CatmullRom(float value1, float value2, float value3, float value4, float amount) {
    const double a = amount;
    const double a2 = a * a;
    const double a3 = a2 * a;
    const double v1 = value1;
    const double v2 = value2;
    const double v3 = value3;
    const double v4 = value4;
    return static_cast<float>(0.5 * (2 * v2 + (v3 - v1) * a + (2 * v1 - 5 * v2 + 4 * v3 - v4) * a2 +
                                     (3 * v2 - v1 - 3 * v3 + v4) * a3));
}

float MathHelper::Hermite(float value1, float tangent1, float value2, float tangent2, float amount) {
    // Returning the ends directly keeps rounding in the polynomial from shifting them.
    if (amount == 0) {
        return value1;
    }
    if (amount == 1) {
        return value2;
    }
    const double s = amount;
    const double s2 = s * s;
    const double s3 = s2 * s;
    const double v1 = value1;
    const double v2 = value2;
    const double t1 = tangent1;
    const double t2 = tangent2;
    return static_cast<float>((2 * v1 - 2 * v2 + t2 + t1) * s3 + (3 * v2 - 3 * v1 - 2 * t1 - t2) * s2 +
                              t1 * s + v1);
}

float MathHelper::WrapAngle(float angle) {
    // std::remainder picks the nearest multiple, so 4 becomes about -2.283. Its result can lie at
    // either end, and the check below moves -Pi to the positive side.
    const auto wrapped = static_cast<float>(std::remainder(static_cast<double>(angle), 6.2831854820251465));
    if (wrapped <= -Pi) {
        return wrapped + TwoPi;
    }
    return wrapped > Pi ? wrapped - TwoPi : wrapped;
}

} // namespace ZqAction
