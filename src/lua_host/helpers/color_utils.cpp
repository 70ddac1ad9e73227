/*
 * Unpacks eight-bit colour channels by shift and mask and scales each from 0..255 to 0..1.
 */
#include "lua_host/helpers/color_utils.h"

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

#include <charconv>
#include <cstdint>

namespace LuaFramework {

using namespace Engine;

Color ColorUtils::colorFromRGBA(double rgbaVal) {
    // The 64-bit step keeps values beyond the signed 32-bit range: 4286578943 is 0xFF8000FF, so
    // red 1, green 128/255, blue 0, alpha 1.
    const auto packed = static_cast<std::uint32_t>(TruncateTo<std::int64_t>(rgbaVal));
    const auto channel = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xff) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

Color ColorUtils::colorFromStringRGBA(const std::string& rgbaVal) {
    const std::string digits(Trim(rgbaVal));
    std::uint64_t number = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    // Parsing stops at the first character that is not a hexadecimal digit, so `end` must reach
    // the end of the text.
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size()) {
        throw FormatError("Not a hexadecimal colour: " + rgbaVal);
    }
    const auto channel = [number](int shift) { return static_cast<float>((number >> shift) & 0xff) / 255; };
    return {channel(16), channel(8), channel(0), 1};
}

} // namespace LuaFramework
