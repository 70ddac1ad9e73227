/*
 * Converts colors between hex text, bytes and floats; parsed text goes through `Color32` to become
 * a `Color`.
 */
#include "math/color.h"

#include "runtime/numbers.h"

#include <charconv>

namespace Engine {
namespace {

std::uint8_t ToByte(float channel) {
    // Adding a half rounds to the nearest step: 0.5 becomes 128.
    return TruncateTo<std::uint8_t>(channel * 255 + 0.5f);
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    const bool hasAlpha = text.size() == 9;
    if (!text.starts_with('#') || (!hasAlpha && text.size() != 7)) {
        return std::nullopt;
    }
    std::uint32_t rgba = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so stopping early means bad text.
    if (std::from_chars(text.data() + 1, end, rgba, 16).ptr != end) {
        return std::nullopt;
    }
    if (!hasAlpha) {
        // Opaque alpha fills the low byte: ff8000 becomes ff8000ff.
        rgba = rgba << 8 | 0xFF;
    }
    return Color32(rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF).ToColor();
}

Color32::Color32(Color color)
    : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

} // namespace Engine
