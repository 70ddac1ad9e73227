#include "core/utils/text/text_hash.h"

#include "runtime/text.h"

namespace ZqFrame {

std::uint32_t TextHash(std::string_view text) {
    constexpr std::uint32_t Seed = 5381;
    constexpr std::uint32_t Multiplier = 1566083941;
    std::uint32_t sums[2] = {Seed, Seed};
    const std::u16string units = Engine::Utf16::FromUtf8(text);
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        std::uint32_t& sum = sums[i % 2];
        sum = (sum * 33) ^ units[i];
    }
    return sums[0] + sums[1] * Multiplier;
}

} // namespace ZqFrame
