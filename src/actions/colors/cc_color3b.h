/*
 * Holds a colour as three bytes, black by default, and offers named colours as functions that
 * build a fresh value on each call, so changing a returned colour affects no other user.
 */
#pragma once

#include "reflect/markers.h"

#include <cstdint>

namespace ZqAction {

struct CCColor;
struct CCColor4B;
struct CCColor4F;

/// A colour of three bytes.
struct ZQ_CLASS CCColor3B {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    ZQ_PROPERTY static CCColor3B White() { return {255, 255, 255}; }
    ZQ_PROPERTY static CCColor3B Yellow() { return {255, 255, 0}; }
    ZQ_PROPERTY static CCColor3B Blue() { return {0, 0, 255}; }
    ZQ_PROPERTY static CCColor3B Green() { return {0, 255, 0}; }
    ZQ_PROPERTY static CCColor3B Red() { return {255, 0, 0}; }
    ZQ_PROPERTY static CCColor3B Magenta() { return {255, 0, 255}; }
    ZQ_PROPERTY static CCColor3B Black() { return {0, 0, 0}; }
    ZQ_PROPERTY static CCColor3B Orange() { return {255, 127, 0}; }
    ZQ_PROPERTY static CCColor3B Gray() { return {166, 166, 166}; }

    CCColor3B() = default;
    CCColor3B(std::uint8_t r, std::uint8_t g, std::uint8_t b) : R(r), G(g), B(b) {}

    // Compares the channels exactly, with no tolerance, so {255, 127, 0} and {255, 128, 0} differ.
    bool operator==(const CCColor3B& other) const { return R == other.R && G == other.G && B == other.B; }
};

} // namespace ZqAction
