#pragma once

#include "actions/geometry/cc_geometry.h"
#include "actions/math/cc_fast_random.h"
#include "runtime/value.h"

#include <utility>
#include <vector>

namespace ZqAction {

/// The kit's constants and small helpers.
class ZQ_CLASS CCMacros {
public:
    /// The smallest normal float. It stands in for a zero duration.
    ZQ_NAME("FLT_EPSILON") static constexpr float FloatEpsilon = 1.1754944e-38f;
    static inline const std::string CCHiResDisplayFilenameSuffix = "-hd";
    static constexpr float CCDirectorStatsUpdateIntervalInSeconds = 0.5f;
    static constexpr int CCSpriteIndexNotInitialized = 320000000;

    CCMacros() = delete;

    /// The generator that the random helpers draw from, seeded from the clock.
    ZQ_PROPERTY ZQ_NAME("rand") static const Engine::Ref<CCFastRandom>& Generator();
    /// From 0 up to, but not including, 1.
    static float CCRandomBetween0And1();
    static float CCRandomBetweenNegative1And1() { return CCRandomBetween0And1() * 2 - 1; }
    static float CCDegreesToRadians(float angle) { return angle * 0.017453292f; }
    static float CCRadiansToDegrees(float angle) { return angle * 57.29578f; }
    static CCPoint CCPointMake(float x, float y) { return {x, y}; }
    static CCSize CCSizeMake(float width, float height) { return {width, height}; }
    static CCRect CCRectMake(float x, float y, float width, float height) { return {x, y, width, height}; }

    template <class T>
    static void CCSwap(T& x, T& y) {
        std::swap(x, y);
    }
};

/// The kit's log. It keeps what it is told to itself.
class ZQ_CLASS CCLog {
public:
    CCLog() = delete;

    static void Log(std::string_view /*message*/) {}
    static void Log(std::string_view /*format*/, const std::vector<Engine::Value>& /*arguments*/) {}
};

} // namespace ZqAction
