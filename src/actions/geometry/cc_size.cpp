/*
 * Supplies the size operations that need a complete CCPoint or CCRect, or the math and text
 * helpers. Parse accepts what ToString writes, because the number reader skips the "x" between the
 * values.
 */
#include "actions/geometry/cc_geometry.h"
#include "actions/geometry/number_text.h"
#include "runtime/format.h"
#include "runtime/numbers.h"

#include <cmath>

namespace ZqAction {

CCSize::CCSize(const CCPoint& point) : Width(point.X), Height(point.Y) {}

CCSize CCSize::Clamp(const CCSize& max) const {
    // Limits from above only, so negative sides pass through: (5, 2) clamped to (3, 4) gives (3,
    // 2).
    return {std::min(Width, max.Width), std::min(Height, max.Height)};
}

float CCSize::Diagonal() const {
    return std::sqrt(Width * Width + Height * Height);
}

CCPoint CCSize::Center() const {
    return {Width * 0.5f, Height * 0.5f};
}

CCRect CCSize::AsRect() const {
    return {0, 0, Width, Height};
}

int CCSize::GetHashCode() const {
    return Engine::WrapAdd(Detail::HashOf(Width), Detail::HashOf(Height));
}

std::string CCSize::ToString() const {
    return Engine::Format("{0} x {1}", Width, Height);
}

CCSize CCSize::Parse(std::string_view text) {
    const auto [width, height] = Detail::ReadNumbers<2>(text, "CCSize");
    return {width, height};
}

} // namespace ZqAction
