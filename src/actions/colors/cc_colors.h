/*
 * Gives the kit four forms of a colour: three bytes, four bytes, four floats and a packed 32-bit
 * word. The first three are plain values with open fields, and each converts implicitly to
 * CCColor, which hides its word behind accessors that shift and mask. Overloads carry meaning:
 * CCColor reads int or byte arguments as 0..255 and scales float ones from 0..1. The named colours
 * of CCColor are shared mutable state, while those of the byte types are functions that build a
 * fresh value.
 */
#pragma once

#include "actions/vectors/cc_vectors.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The kit's colours, which convert into each other. Channel order is always R, G, B, A. To convert a number
/// to a byte truncates it toward zero and keeps its low 8 bits; clamping limits it to 0..255.
namespace ZqAction {

// Declared ahead because CCColor3B's conversions return these types; their bodies are in the
// source file, where the types are complete.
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

    CCColor4B AsColor4B() const;
    CCColor4B AsColor4B(std::uint8_t alpha) const;
    CCColor4F AsColor4F() const;
    CCColor4F AsColor4F(float alpha) const;
    // Implicit, so a CCColor3B can be passed where a CCColor is taken; the result is opaque.
    operator CCColor() const;

    bool operator==(const CCColor3B& other) const { return R == other.R && G == other.G && B == other.B; }
};

/// A colour of four bytes.
struct ZQ_CLASS CCColor4B {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    // Zero by default, so a default-built colour is fully transparent; the constructors that take
    // no alpha set it to 255.
    std::uint8_t A = 0;

    ZQ_PROPERTY static CCColor4B White() { return Opaque(255, 255, 255); }
    ZQ_PROPERTY static CCColor4B Yellow() { return Opaque(255, 255, 0); }
    ZQ_PROPERTY static CCColor4B Blue() { return Opaque(0, 0, 255); }
    ZQ_PROPERTY static CCColor4B Green() { return Opaque(0, 255, 0); }
    ZQ_PROPERTY static CCColor4B Red() { return Opaque(255, 0, 0); }
    ZQ_PROPERTY static CCColor4B Magenta() { return Opaque(255, 0, 255); }
    ZQ_PROPERTY static CCColor4B Black() { return Opaque(0, 0, 0); }
    ZQ_PROPERTY static CCColor4B Orange() { return Opaque(255, 127, 0); }
    ZQ_PROPERTY static CCColor4B Gray() { return Opaque(166, 166, 166); }

    CCColor4B() = default;
    CCColor4B(std::uint8_t r, std::uint8_t g, std::uint8_t b) : R(r), G(g), B(b), A(255) {}
    // Four plain ints fit this and the float constructor equally well, so CCColor4B(1, 2, 3, 4) is
    // ambiguous and doesn't compile; pass std::uint8_t or float values.
    CCColor4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : R(r), G(g), B(b), A(a) {}
    /// Each float converted to a byte as it is, without scaling: 1.0 gives 1.
    CCColor4B(float r, float g, float b, float a);
    CCColor4B(const CCColor3B& color) : R(color.R), G(color.G), B(color.B), A(255) {}

    /// Not clamped: an amount beyond 0..1 extrapolates.
    static CCColor4B Lerp(const CCColor4B& value1, const CCColor4B& value2, float amount);
    /// Four numbers 0..255 separated by commas.
    static CCColor4B Parse(std::string_view text);

    operator CCColor() const;
    // Drops alpha without applying it, unlike the conversion from CCColor4F: {200, 0, 0, 0} still
    // gives a red of 200.
    operator CCColor3B() const { return {R, G, B}; }
    bool operator==(const CCColor4B& other) const {
        return R == other.R && G == other.G && B == other.B && A == other.A;
    }
    bool operator!=(const CCColor4B& other) const { return !(*this == other); }

    /// "{0},{1},{2},{3}".
    std::string ToString() const;

private:
    static CCColor4B Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b}; }
};

/// A colour of four floats, 0..1 by convention.
struct ZQ_CLASS CCColor4F {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;

    CCColor4F() = default;
    CCColor4F(float r, float g, float b, float a) : R(r), G(g), B(b), A(a) {}
    // Maps 0..255 onto 0..1, so 255 gives exactly 1; the float divisor prevents integer division.
    CCColor4F(const CCColor3B& color) : R(color.R / 255.0f), G(color.G / 255.0f), B(color.B / 255.0f), A(1) {}

    static CCColor4F Lerp(const CCColor4F& value1, const CCColor4F& value2, float amount);
    /// Three or four numbers separated by commas; alpha is 1 unless given.
    static CCColor4F Parse(std::string_view text);

    operator CCColor() const;
    /// With the alpha multiplied in.
    operator CCColor3B() const;
    /// These leave alpha as it is.
    CCColor4F operator+(float amount) const { return {R + amount, G + amount, B + amount, A}; }
    CCColor4F operator*(float factor) const { return {R * factor, G * factor, B * factor, A}; }
    // Dividing by zero doesn't throw: under IEEE arithmetic it gives infinity, or NaN for a
    // channel that is 0.
    CCColor4F operator/(float divisor) const { return {R / divisor, G / divisor, B / divisor, A}; }
    // An exact float comparison: results that differ by rounding are unequal, and a colour with a
    // NaN channel isn't equal to itself.
    bool operator==(const CCColor4F& other) const {
        return R == other.R && G == other.G && B == other.B && A == other.A;
    }
    bool operator!=(const CCColor4F& other) const { return !(*this == other); }

    /// "{0},{1},{2},{3}".
    std::string ToString() const;
};

/// A colour packed in 32 bits: R in the lowest byte, then G, B and A. The named colours can be set by
/// scripts.
struct ZQ_CLASS CCColor {
    // Writable and shared by the whole program, so copy one before adjusting it. A new name needs
    // a definition in the source file too, because the class is still incomplete here and can't
    // define members of its own type inline.
    static CCColor TransparentBlack;
    static CCColor Transparent;
    static CCColor AliceBlue;
    static CCColor AntiqueWhite;
    static CCColor Aqua;
    static CCColor Aquamarine;
    static CCColor Azure;
    static CCColor Beige;
    static CCColor Bisque;
    static CCColor Black;
    static CCColor BlanchedAlmond;
    static CCColor Blue;
    static CCColor BlueViolet;
    static CCColor Brown;
    static CCColor BurlyWood;
    static CCColor CadetBlue;
    static CCColor Chartreuse;
    static CCColor Chocolate;
    static CCColor Coral;
    static CCColor CornflowerBlue;
    static CCColor Cornsilk;
    static CCColor Crimson;
    static CCColor Cyan;
    static CCColor DarkBlue;
    static CCColor DarkCyan;
    static CCColor DarkGoldenrod;
    static CCColor DarkGray;
    static CCColor DarkGreen;
    static CCColor DarkKhaki;
    static CCColor DarkMagenta;
    static CCColor DarkOliveGreen;
    static CCColor DarkOrange;
    static CCColor DarkOrchid;
    static CCColor DarkRed;
    static CCColor DarkSalmon;
    static CCColor DarkSeaGreen;
    static CCColor DarkSlateBlue;
    static CCColor DarkSlateGray;
    static CCColor DarkTurquoise;
    static CCColor DarkViolet;
    static CCColor DeepPink;
    static CCColor DeepSkyBlue;
    static CCColor DimGray;
    static CCColor DodgerBlue;
    static CCColor Firebrick;
    static CCColor FloralWhite;
    static CCColor ForestGreen;
    static CCColor Fuchsia;
    static CCColor Gainsboro;
    static CCColor GhostWhite;
    static CCColor Gold;
    static CCColor Goldenrod;
    static CCColor Gray;
    static CCColor Green;
    static CCColor GreenYellow;
    static CCColor Honeydew;
    static CCColor HotPink;
    static CCColor IndianRed;
    static CCColor Indigo;
    static CCColor Ivory;
    static CCColor Khaki;
    static CCColor Lavender;
    static CCColor LavenderBlush;
    static CCColor LawnGreen;
    static CCColor LemonChiffon;
    static CCColor LightBlue;
    static CCColor LightCoral;
    static CCColor LightCyan;
    static CCColor LightGoldenrodYellow;
    static CCColor LightGray;
    static CCColor LightGreen;
    static CCColor LightPink;
    static CCColor LightSalmon;
    static CCColor LightSeaGreen;
    static CCColor LightSkyBlue;
    static CCColor LightSlateGray;
    static CCColor LightSteelBlue;
    static CCColor LightYellow;
    static CCColor Lime;
    static CCColor LimeGreen;
    static CCColor Linen;
    static CCColor Magenta;
    static CCColor Maroon;
    static CCColor MediumAquamarine;
    static CCColor MediumBlue;
    static CCColor MediumOrchid;
    static CCColor MediumPurple;
    static CCColor MediumSeaGreen;
    static CCColor MediumSlateBlue;
    static CCColor MediumSpringGreen;
    static CCColor MediumTurquoise;
    static CCColor MediumVioletRed;
    static CCColor MidnightBlue;
    static CCColor MintCream;
    static CCColor MistyRose;
    static CCColor Moccasin;
    static CCColor NavajoWhite;
    static CCColor Navy;
    static CCColor OldLace;
    static CCColor Olive;
    static CCColor OliveDrab;
    static CCColor Orange;
    static CCColor OrangeRed;
    static CCColor Orchid;
    static CCColor PaleGoldenrod;
    static CCColor PaleGreen;
    static CCColor PaleTurquoise;
    static CCColor PaleVioletRed;
    static CCColor PapayaWhip;
    static CCColor PeachPuff;
    static CCColor Peru;
    static CCColor Pink;
    static CCColor Plum;
    static CCColor PowderBlue;
    static CCColor Purple;
    static CCColor Red;
    static CCColor RosyBrown;
    static CCColor RoyalBlue;
    static CCColor SaddleBrown;
    static CCColor Salmon;
    static CCColor SandyBrown;
    static CCColor SeaGreen;
    static CCColor SeaShell;
    static CCColor Sienna;
    static CCColor Silver;
    static CCColor SkyBlue;
    static CCColor SlateBlue;
    static CCColor SlateGray;
    static CCColor Snow;
    static CCColor SpringGreen;
    static CCColor SteelBlue;
    static CCColor Tan;
    static CCColor Teal;
    static CCColor Thistle;
    static CCColor Tomato;
    static CCColor Turquoise;
    static CCColor Violet;
    static CCColor Wheat;
    static CCColor White;
    static CCColor WhiteSmoke;
    static CCColor Yellow;
    static CCColor YellowGreen;
    static CCColor AccentOrange;

    CCColor() = default;
    // Takes the word as it is, in the layout of _packedValue. Explicit, so that a number doesn't
    // turn into a colour unasked.
    explicit CCColor(std::uint32_t packedValue) : _packedValue(packedValue) {}
    /// Each clamped to 0..255.
    CCColor(int r, int g, int b) : CCColor(r, g, b, 255) {}
    // The argument types choose the scale: CCColor(1, 1, 1) is nearly black, while CCColor(1.0f,
    // 1.0f, 1.0f) is white. Doubles fit neither better, so CCColor(0.5, 0.5, 0.5) is ambiguous.
    CCColor(int r, int g, int b, int alpha);
    /// Each multiplied by 255 and clamped.
    CCColor(float r, float g, float b) : CCColor(r, g, b, 1.0f) {}
    CCColor(float r, float g, float b, float alpha);
    // Expects components in 0..1, as floats go to the scaling constructor; alpha becomes 255.
    explicit CCColor(const CCVector3& color) : CCColor(color.X, color.Y, color.Z) {}
    explicit CCColor(const CCVector4& color) : CCColor(color.X, color.Y, color.Z, color.W) {}
    CCColor(const CCColor& color, int alpha);
    // Alpha is a 0..1 float here but a 0..255 int in the other overload, so 1 is almost
    // transparent and 1.0f is opaque.
    CCColor(const CCColor& color, float alpha);

    ZQ_PROPERTY std::uint8_t R() const { return Channel(0); }
    ZQ_PROPERTY void SetR(std::uint8_t value) { SetChannel(0, value); }
    ZQ_PROPERTY std::uint8_t G() const { return Channel(1); }
    ZQ_PROPERTY void SetG(std::uint8_t value) { SetChannel(1, value); }
    ZQ_PROPERTY std::uint8_t B() const { return Channel(2); }
    ZQ_PROPERTY void SetB(std::uint8_t value) { SetChannel(2, value); }
    ZQ_PROPERTY std::uint8_t A() const { return Channel(3); }
    ZQ_PROPERTY void SetA(std::uint8_t value) { SetChannel(3, value); }
    ZQ_PROPERTY std::uint32_t PackedValue() const { return _packedValue; }
    ZQ_PROPERTY void SetPackedValue(std::uint32_t value) { _packedValue = value; }

    // Leaves alpha out and doesn't multiply it in.
    CCVector3 ToVector3() const { return {R() / 255.0f, G() / 255.0f, B() / 255.0f}; }
    CCVector4 ToVector4() const { return {R() / 255.0f, G() / 255.0f, B() / 255.0f, A() / 255.0f}; }
    /// The amount is clamped to 0..1.
    static CCColor Lerp(const CCColor& value1, const CCColor& value2, float amount);
    static CCColor LerpPrecise(const CCColor& value1, const CCColor& value2, float amount);
    // Scales all four channels, alpha included, unlike CCColor4F's operator*.
    static CCColor Multiply(const CCColor& value, float scale);
    // Multiplies alpha into r, g and b. A colour that already has it multiplied in would be
    // darkened a second time.
    static CCColor FromNonPremultiplied(int r, int g, int b, int a);
    static CCColor FromNonPremultiplied(const CCVector4& vector);

    CCColor operator*(float scale) const { return Multiply(*this, scale); }
    // One comparison of the packed word covers all four channels, so two fully transparent colours
    // with different R are unequal.
    bool operator==(const CCColor& other) const { return _packedValue == other._packedValue; }
    bool operator!=(const CCColor& other) const { return !(*this == other); }
    bool Equals(const CCColor& other) const { return *this == other; }
    // Equal colours give equal hashes, and no two different colours share one. An alpha of 128 or
    // more sets the sign bit, so opaque colours hash negative: 0xFFFFFFFF gives -1.
    int GetHashCode() const { return static_cast<int>(_packedValue); }

    /// "{R:" R " G:" G " B:" B " A:" A "}".
    std::string ToString() const;
    /// The four channels joined by two spaces.
    ZQ_PROPERTY std::string DebugDisplayString() const;

private:
    // Shifts the wanted byte to the bottom and lets the cast drop the rest: index 1 of 0xFFED9564
    // gives 0x95, which is 149. The index must be 0..3, since a shift by 32 or more is undefined.
    std::uint8_t Channel(int index) const { return static_cast<std::uint8_t>(_packedValue >> (index * 8)); }
    // Clears the byte with an inverted mask, then puts the new one in and leaves the other three
    // alone: setting index 2 of 0xFFED9564 to 0x10 goes through 0xFF009564 to 0xFF109564. Unsigned
    // operands keep the shift by 24 clear of a signed int's sign bit.
    void SetChannel(int index, std::uint8_t value) {
        _packedValue =
            (_packedValue & ~(0xFFu << (index * 8))) | (static_cast<std::uint32_t>(value) << (index * 8));
    }

    // The only state of each object; 0 is transparent black. The constructors, Channel and
    // SetChannel must agree on its byte order.
    std::uint32_t _packedValue = 0;
};

} // namespace ZqAction
