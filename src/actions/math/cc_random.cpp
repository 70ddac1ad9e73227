/*
 * Draws all its numbers from one Mersenne Twister that lives in a function-local static. The
 * integer methods go through Between, which checks the bounds, and the real-valued ones scale a
 * unit draw.
 */
#include "actions/math/cc_random.h"

#include "runtime/errors.h"

#include <chrono>
#include <climits>
#include <random>

namespace ZqAction {
namespace {

std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch() / std::chrono::nanoseconds(100);
    return static_cast<std::uint32_t>(ticks);
}

std::mt19937& Generator() {
    // Built on first use from the clock; Randomize reseeds this same object, which affects all
    // later draws.
    static std::mt19937 generator(ClockSeed());
    return generator;
}

int Between(int min, int max) {
    if (min > max) {
        throw Engine::ArgumentError("'minValue' cannot be greater than maxValue.");
    }
    // An empty range returns early, without using a draw, because the distribution requires its
    // lower end not to exceed its upper one.
    if (min == max) {
        return min;
    }
    // The distribution includes both ends, so 3 and 6 give 3, 4 or 5.
    const std::int64_t last = static_cast<std::int64_t>(max) - 1;
    return static_cast<int>(std::uniform_int_distribution<std::int64_t>(min, last)(Generator()));
}

} // namespace

void CCRandom::Randomize(int seed) {
    Generator().seed(static_cast<std::uint32_t>(seed));
}

int CCRandom::Next() {
    return Between(0, INT_MAX);
}

int CCRandom::Next(int max) {
    if (max < 0) {
        throw Engine::ArgumentError("'maxValue' must be greater than zero.");
    }
    return Between(0, max);
}

int CCRandom::Next(int min, int max) {
    return Between(min, max);
}

int CCRandom::GetRandomInt(int min, int max) {
    // The inclusive end is passed on as max + 1, which would overflow here.
    if (max == INT_MAX) {
        throw Engine::ArgumentError("'maxValue' + 1 does not fit in an int.");
    }
    return Between(min, max + 1);
}

double CCRandom::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

float CCRandom::GetRandomFloat(float min, float max) {
    return static_cast<float>(min + (max - min) * NextDouble());
}

float CCRandom::Float_0_1() {
    return static_cast<float>(Next() * 4.656612873077393e-10);
}

float CCRandom::Float_Minus1_1() {
    return static_cast<float>(NextDouble() * 2 - 1);
}

} // namespace ZqAction
