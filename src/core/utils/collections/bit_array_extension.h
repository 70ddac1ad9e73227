#pragma once

#include "reflect/markers.h"

#include <deque>
#include <optional>

namespace ZqPlugins {

/// Numbers read out of arrays of bits, bit 0 the least significant.
class ZQ_CLASS BitArrayExtension {
public:
    /// At most 32 bits; more, or none at all, is logged as an error and gives 0.
    static int ToNumeral(const std::optional<std::deque<bool>>& array);
    /// The `bitLength` bits from `startIndex`, those past the end counting as 0.
    static int GetNumeral(const std::deque<bool>& array, int startIndex, int bitLength);
};

} // namespace ZqPlugins
