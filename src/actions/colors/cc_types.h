/*
 * Gathers static makers for colours, vertices, texture coordinates and grid sizes, most of which
 * just fill a record from their arguments. The named colours are byte colours without alpha;
 * passing one to `CreateColor` gives the float form.
 */
#pragma once

#include "actions/colors/cc_drawing_records.h"

namespace ZqAction {

/// Makers of the colour and drawing records.
class ZQ_CLASS CCTypes {
public:
    CCTypes() = delete;

    static CCColor3B CreateColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b}; }
    static CCColor4B CreateColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t o) {
        return {r, g, b, o};
    }
    // Relies on the implicit conversion from `CCColor3B` to `CCColor4F`.
    static CCColor4F CreateColor(const CCColor3B& c) { return c; }
    // The divisor is a float, so 255 becomes 1 and 51 becomes 0.2; an integer division would turn
    // every value below 255 into 0.
    static CCColor4F CreateColor(const CCColor4B& c) {
        return {c.R / 255.0f, c.G / 255.0f, c.B / 255.0f, c.A / 255.0f};
    }
    // What counts as equal is decided by the `==` of `CCColor4F`.
    static bool ColorsAreEqual(const CCColor4F& a, const CCColor4F& b) { return a == b; }
    static CCVertex2F Vertex2(float x, float y) { return {x, y}; }
    static CCVertex3F Vertex3(float x, float y, float z) { return {x, y, z}; }
    static CCTex2F Tex2(float u, float v) { return {u, v}; }
    static CCGridSize GridSize(int x, int y) { return {x, y}; }
    /// The hue in sixths of the circle, saturation and value 0..1; alpha is 1.
    static CCColor4F HSVToColor(float h, float s, float v);

    ZQ_PROPERTY static CCColor3B CCWhite() { return CCColor3B::White(); }
    ZQ_PROPERTY static CCColor3B CCYellow() { return CCColor3B::Yellow(); }
    ZQ_PROPERTY static CCColor3B CCBlue() { return CCColor3B::Blue(); }
    ZQ_PROPERTY static CCColor3B CCGreen() { return CCColor3B::Green(); }
    ZQ_PROPERTY static CCColor3B CCRed() { return CCColor3B::Red(); }
    ZQ_PROPERTY static CCColor3B CCMagenta() { return CCColor3B::Magenta(); }
    ZQ_PROPERTY static CCColor3B CCBlack() { return CCColor3B::Black(); }
    ZQ_PROPERTY static CCColor3B CCOrange() { return CCColor3B::Orange(); }
    ZQ_PROPERTY static CCColor3B CCGray() { return CCColor3B::Gray(); }
};

} // namespace ZqAction
