/*
 * Computes the easing curves as stateless functions, from linear time to eased time. Sines and
 * powers are evaluated in double and rounded to float. Curves in two halves rescale the time to u
 * and are built to meet at 0.5, and the in forms of bounce are derived from BounceOut.
 */
#include "actions/eases/cc_ease_math.h"

#include <cmath>

namespace ZqAction {
namespace {

constexpr float Pi = 3.1415927f;
constexpr float HalfPi = 1.5707964f;
constexpr float TwoPi = Pi * 2;
constexpr float BackRate = 1.70158f;
constexpr float BackInOutRate = 2.5949094f;

float Cos(float angle) {
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}

float Sin(float angle) {
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

float Power2(float exponent) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(exponent)));
}

/// The result of the power and the sine is formed in double.
float Wave(float exponent, float angle) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(exponent)) *
                              std::sin(static_cast<double>(angle)));
}

} // namespace

float CCEaseMath::SineIn(float time) {
    return 1 - Cos(time * HalfPi);
}

float CCEaseMath::SineOut(float time) {
    return Sin(time * HalfPi);
}

float CCEaseMath::SineInOut(float time) {
    return -0.5f * (Cos(Pi * time) - 1);
}

float CCEaseMath::ExponentialIn(float time) {
    // Without the test, time 0 would give 2^-10 - 0.001, slightly below 0.
    return time == 0 ? 0 : Power2(10 * (time - 1)) - 0.001f;
}

float CCEaseMath::ExponentialOut(float time) {
    // Without the test the curve would end at 1 - 2^-10, about 0.999.
    return time == 1 ? 1 : 1 - Power2(-10 * time);
}

float CCEaseMath::ExponentialInOut(float time) {
    const float u = time * 2;
    if (u < 1) {
        return 0.5f * Power2(10 * (u - 1));
    }
    return 0.5f * (2 - Power2(-10 * (u - 1)));
}

float CCEaseMath::BackIn(float time) {
    return time * time * ((BackRate + 1) * time - BackRate);
}

float CCEaseMath::BackOut(float time) {
    const float u = time - 1;
    // Overshoots before settling: time 0.5 gives u = -0.5 and about 1.088.
    return u * u * ((BackRate + 1) * u + BackRate) + 1;
}

float CCEaseMath::BackInOut(float time) {
    float u = time * 2;
    if (u < 1) {
        return 0.5f * u * u * ((BackInOutRate + 1) * u - BackInOutRate);
    }
    // Moves the second half to -1 up to 0. At time 0.5, u = -1 gives 0.5 * (-1) + 1 = 0.5, where
    // the first half ends.
    u -= 2;
    return 0.5f * u * u * ((BackInOutRate + 1) * u + BackInOutRate) + 1;
}

float CCEaseMath::BounceOut(float time) {
    const double t = time;
    if (t < 1 / 2.75) {
        // Four parabolas of equal steepness, each reaching 1 where the next begins; the later ones
        // bottom out at 0.75, 0.9375 and 0.984375. Time 0.5 falls in the second: 7.5625 *
        // 0.04545^2 + 0.75 is about 0.766.
        return 7.5625f * time * time;
    }
    if (t < 2 / 2.75) {
        const float u = time - 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (t < 2.5 / 2.75) {
        const float u = time - 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = time - 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

float CCEaseMath::BounceIn(float time) {
    return 1 - BounceOut(1 - time);
}

float CCEaseMath::BounceInOut(float time) {
    if (time < 0.5f) {
        // Time 0.25 gives 0.5 * (1 - BounceOut(0.5)), about 0.117.
        return 0.5f * (1 - BounceOut(1 - time * 2));
    }
    return 0.5f * BounceOut(time * 2 - 1) + 0.5f;
}

float CCEaseMath::CubicHermite(float time) {
    const float t2 = time * time;
    const float t3 = t2 * time;
    // Starts and ends at 0, so the inner action returns to its start: time 0.5 gives -(0.35 -
    // 0.175) = -0.175, time 0.9 about 0.088.
    return -((t3 - 2 * t2 + time) * 4 * 0.7f + (t3 - t2) * 4 * 0.35f);
}

float CCEaseMath::ElasticIn(float time, float period) {
    // Returns the ends exactly; the wave at time 0 is small but in general not 0.
    if (time == 0 || time == 1) {
        return time;
    }
    const float s = period / 4;
    const float u = time - 1;
    return -Wave(10 * u, (u - s) * TwoPi / period);
}

float CCEaseMath::ElasticOut(float time, float period) {
    if (time == 0 || time == 1) {
        return time;
    }
    // A quarter period of shift starts the sine at -1, so the result starts near 0. With a period
    // of 0.3 it first reaches 1 at time 0.075.
    const float s = period / 4;
    return Wave(-10 * time, (time - s) * TwoPi / period) + 1;
}

float CCEaseMath::ElasticInOut(float time, float period) {
    if (time == 0 || time == 1) {
        return time;
    }
    const float p = period == 0 ? 0.45f : period;
    const float s = p / 4;
    const float u = time * 2 - 1;
    if (u < 0) {
        return static_cast<float>(-0.5 * std::pow(2.0, 10.0 * u) *
                                  std::sin(static_cast<double>((u - s) * TwoPi / p)));
    }
    // At u = 0 the sine is -1, so both halves give 0.5 there.
    return static_cast<float>(
        std::pow(2.0, -10.0 * u) * std::sin(static_cast<double>((u - s) * TwoPi / p)) * 0.5 + 1);
}

} // namespace ZqAction
