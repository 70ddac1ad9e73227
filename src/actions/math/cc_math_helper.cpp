/*
 * Computes sine and cosine in double and keeps the latest argument and result of each in
 * file-level variables shared by all callers. A repeated argument is answered from there.
 */
#include "actions/math/cc_math_helper.h"

#include "actions/math/math_helper.h"
#include "runtime/numbers.h"

#include <cmath>

namespace ZqAction {
namespace {

// The initial pairs are already true, as sin 0 is 0 and cos 0 is 1, so a first call with 0 needs
// no computing.
float lastSinArgument = 0;
float lastSin = 0;
float lastCosArgument = 0;
float lastCos = 1;

} // namespace

float CCMathHelper::Sin(float radian) {
    if (radian != lastSinArgument) {
        lastSinArgument = radian;
        lastSin = static_cast<float>(std::sin(static_cast<double>(radian)));
    }
    return lastSin;
}

float CCMathHelper::Cos(float radian) {
    if (radian != lastCosArgument) {
        lastCosArgument = radian;
        lastCos = static_cast<float>(std::cos(static_cast<double>(radian)));
    }
    return lastCos;
}

float CCMathHelper::ToDegrees(float radians) {
    return MathHelper::ToDegrees(radians);
}

float CCMathHelper::ToRadians(float degrees) {
    return MathHelper::ToRadians(degrees);
}

int CCMathHelper::Lerp(int value1, int value2, float amount) {
    // The difference of two ints may not fit in one.
    const auto difference = static_cast<float>(static_cast<double>(value2) - static_cast<double>(value1));
    // Truncation works toward zero on both sides: from 0 to 10 at 0.59 gives 5, and from 0 to -10
    // gives -5.
    return Engine::TruncateTo<int>(static_cast<float>(value1) + difference * amount);
}

} // namespace ZqAction
