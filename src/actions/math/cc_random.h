#pragma once

#include "reflect/markers.h"

namespace ZqAction {

/// One process-wide source of uniform random numbers, seeded from the clock.
class ZQ_CLASS CCRandom {
public:
    CCRandom() = delete;

    static void Randomize(int seed);

    /// From 0 up to, but not including, 2^31 - 1.
    static int Next();
    /// From 0 up to, but not including, `max`. Throws for a negative `max`.
    static int Next(int max);
    /// From `min` up to, but not including, `max`; `min` when the two are equal.
    static int Next(int min, int max);
    /// Both ends included.
    static int GetRandomInt(int min, int max);
    static double NextDouble();
    static float GetRandomFloat(float min, float max);
    static float Float_0_1();
    static float Float_Minus1_1();
};

} // namespace ZqAction
