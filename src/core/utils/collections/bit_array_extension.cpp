#include "core/utils/collections/bit_array_extension.h"

#include "core/log/log.h"

#include <cstdint>

namespace ZqPlugins {
namespace {

constexpr std::size_t MaxBits = 32;

int TooLong() {
    ZqFrame::Log::Error("must be at most 32 bits long.");
    return 0;
}

} // namespace

int BitArrayExtension::ToNumeral(const std::optional<std::deque<bool>>& array) {
    if (!array) {
        ZqFrame::Log::Error("array is nothing.");
        return 0;
    }
    if (array->size() > MaxBits) {
        return TooLong();
    }
    std::uint32_t number = 0;
    for (std::size_t bit = 0; bit < array->size(); ++bit) {
        number |= static_cast<std::uint32_t>((*array)[bit]) << bit;
    }
    return static_cast<int>(number);
}

int BitArrayExtension::GetNumeral(const std::deque<bool>& array, int startIndex, int bitLength) {
    // The answer for a length over 32 is known without making the bits, which a script may ask billions of.
    if (bitLength > static_cast<int>(MaxBits)) {
        return TooLong();
    }
    std::deque<bool> bits(static_cast<std::size_t>(std::max(bitLength, 0)));
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const std::int64_t source = static_cast<std::int64_t>(startIndex) + static_cast<std::int64_t>(i);
        bits[i] = source >= 0 && source < static_cast<std::int64_t>(array.size()) &&
                  array[static_cast<std::size_t>(source)];
    }
    return ToNumeral(bits);
}

} // namespace ZqPlugins
