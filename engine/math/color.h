/*
 * Holds colors in two forms, floats for arithmetic and bytes for compact storage, with conversions
 * both ways. The float operators work on all four channels, alpha included, and do not clamp, so
 * sums and differences may leave the range from 0 to 1. `Lerp` needs that, since its difference
 * can be negative.
 */
#pragma once

#include "math/mathf.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

/// Channels from 0 to 1.
struct ZQ_CLASS Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    // Alpha starts at 0 here, so a default color is transparent, while the constructor with three
    // channels gives an opaque one.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    ZQ_PROPERTY static constexpr Color Clear() { return {}; }
    ZQ_PROPERTY static constexpr Color Black() { return {0, 0, 0}; }
    ZQ_PROPERTY static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    ZQ_PROPERTY static constexpr Color White() { return {1, 1, 1}; }
    ZQ_PROPERTY static constexpr Color Red() { return {1, 0, 0}; }
    ZQ_PROPERTY static constexpr Color Green() { return {0, 1, 0}; }
    ZQ_PROPERTY static constexpr Color Blue() { return {0, 0, 1}; }
    ZQ_PROPERTY static constexpr Color Yellow() { return {1, 1, 0}; }

    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    // `t` is clamped, so the result does not run past either color; alpha is blended like the
    // rest.
    ZQ_LEAF static Color Lerp(Color from, Color to, float t) {
        return from + (to - from) * Mathf::Clamp01(t);
    }
    ZQ_LEAF Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    ZQ_LEAF Color operator+(Color other) const {
        return {r + other.r, g + other.g, b + other.b, a + other.a};
    }
    // Alpha is subtracted too: white minus black has alpha 0.
    ZQ_LEAF Color operator-(Color other) const { return *this + other * -1; }
    Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    Color operator*(float factor) const { return *this * Color(factor, factor, factor, factor); }
    bool operator==(const Color&) const = default;
};

/// Channels from 0 to 255.
struct ZQ_CLASS Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}
    // Implicit, so a `Color` can be passed where a `Color32` is expected. Each channel is rounded
    // to a byte, which loses precision.
    Color32(Color color);

    // Dividing by 255 rather than 256 makes a full byte exactly 1.
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    bool operator==(const Color32&) const = default;
};

} // namespace Engine
