#pragma once

#include "reflect/markers.h"

#include <cstdint>

namespace Engine {

/// The main thread's random numbers.
class ZQ_CLASS Random {
public:
    /// All that decides the numbers to come.
    struct State {
        ZQ_NATIVE std::uint64_t bits = 0;
    };

    /// Without a call, each run of the program has numbers of its own.
    static void InitState(int seed);
    ZQ_PROPERTY static State CurrentState();
    ZQ_PROPERTY static void SetCurrentState(State state);

    /// From 0 up to, but not including, 1.
    ZQ_PROPERTY static float Fraction();
    static float Range(float min, float max) { return min + (max - min) * Fraction(); }
    /// From `min` up to, but not including, `max`; `min` when the two are equal.
    static int RangeInt(int min, int max);
};

} // namespace Engine
