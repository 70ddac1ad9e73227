#pragma once

#include "runtime/errors.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

/// Arithmetic whose result is defined for every input, for numbers that come from scripts and files.
namespace Engine {

/// Drops the fraction. A number outside the type's range gives the nearest limit, and NaN gives 0.
template <std::integral Integer = int>
constexpr Integer TruncateTo(double number) {
    using Limits = std::numeric_limits<Integer>;
    if (number != number) {
        return 0;
    }
    if (number <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    if (number >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<Integer>(number);
}

/// Rounds halves to the even neighbour.
inline int RoundToInt(double number) {
    return TruncateTo(std::nearbyint(number));
}
inline int FloorToInt(double number) {
    return TruncateTo(std::floor(number));
}

template <std::integral Integer>
constexpr Integer WrapAdd(Integer a, std::type_identity_t<Integer> b) {
    return static_cast<Integer>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

template <std::integral Integer>
constexpr Integer WrapSubtract(Integer a, std::type_identity_t<Integer> b) {
    return static_cast<Integer>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

template <std::integral Integer>
constexpr Integer WrapMultiply(Integer a, std::type_identity_t<Integer> b) {
    return static_cast<Integer>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

/// Throws for a divisor of 0; the lowest number divided by -1 wraps.
template <std::signed_integral Integer>
Integer Divide(Integer dividend, std::type_identity_t<Integer> divisor) {
    if (divisor == 0) {
        throw RangeError("Attempted to divide by zero.");
    }
    return divisor == -1 ? WrapSubtract<Integer>(0, dividend) : dividend / divisor;
}

} // namespace Engine
