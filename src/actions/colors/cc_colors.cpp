/*
 * Converts the kit's colours into one another, blends them, and reads and writes them as text.
 * Text is split at commas, trimmed and parsed part by part before it reaches a colour. Channels
 * meant for CCColor pass through ClampToByte or ScaleToByte and are packed into one 32-bit word.
 * Lerp, LerpPrecise, Multiply and the integer FromNonPremultiplied of CCColor hand plain ints to
 * the int constructor and rely on it for clamping. The named colours at the end are shared,
 * writable objects.
 */
#include "actions/colors/cc_colors.h"

#include "actions/base/kit_numbers.h"
#include "actions/math/math_helper.h"
#include "runtime/format.h"

#include <charconv>
#include <vector>

namespace ZqAction {

using Detail::ToByte;

namespace {

// Clamps before the cast, because the cast alone keeps only the low 8 bits: 300 becomes 255 rather
// than 44, and -5 becomes 0 rather than 251.
std::uint8_t ClampToByte(int value) {
    return static_cast<std::uint8_t>(MathHelper::Clamp(value, 0, 255));
}

// Maps a 0..1 channel onto a byte and drops the fraction: 0.5 gives 127.5, which is stored as 127.
std::uint8_t ScaleToByte(float value) {
    return Engine::TruncateTo<std::uint8_t>(value * 255);
}

// Gives one part more than there are commas and keeps empty ones: "1,,2" yields "1", "" and "2".
// The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Reads one number that must fill the whole text once spaces are trimmed. std::from_chars ignores
// the locale, so the decimal separator is a full stop, and it takes no leading plus sign. Empty
// text is a FormatError.
template <class Number>
Number ParseNumber(std::string_view text) {
    text = Trimmed(text);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Tested before the general failure, which would otherwise report a number too big for the
    // type as not a number.
    if (error == std::errc::result_out_of_range) {
        throw Engine::RangeError("\"" + std::string(text) + "\" is too large or too small.");
    }
    // The end check rejects trailing characters: for an int, "1.5" stops at the full stop without
    // an error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw Engine::FormatError("\"" + std::string(text) + "\" is not a number.");
    }
    return number;
}

std::string_view PartAt(const std::vector<std::string_view>& parts, std::size_t index) {
    if (index >= parts.size()) {
        throw Engine::RangeError("Index was outside the bounds of the array.");
    }
    return parts[index];
}

// Parses as int first, so that 256 or -1 is seen and refused rather than wrapped into a byte.
std::uint8_t ParseByte(std::string_view text) {
    const int value = ParseNumber<int>(text);
    if (value < 0 || value > 255) {
        throw Engine::RangeError("Value was either too large or too small for an unsigned byte.");
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

CCColor4B CCColor3B::AsColor4B() const {
    return {R, G, B, static_cast<std::uint8_t>(255)};
}

CCColor4B CCColor3B::AsColor4B(std::uint8_t alpha) const {
    return {R, G, B, alpha};
}

// The float divisor keeps the fraction: 127 becomes about 0.498, where integer division would give
// 0.
CCColor4F CCColor3B::AsColor4F() const {
    return {R / 255.0f, G / 255.0f, B / 255.0f, 1};
}

CCColor4F CCColor3B::AsColor4F(float alpha) const {
    return {R / 255.0f, G / 255.0f, B / 255.0f, alpha};
}

// Bytes promote to int, so this reaches CCColor's int constructor and not the float one, which
// would scale them by 255.
CCColor3B::operator CCColor() const {
    return {R, G, B, 255};
}

CCColor4B::CCColor4B(float r, float g, float b, float a)
    : R(ToByte(r)), G(ToByte(g)), B(ToByte(b)), A(ToByte(a)) {}

// At amount 0.25, 200 to 100 gives 200 - 25 = 175. A result beyond a byte wraps in ToByte: 200 to
// 250 at amount 2 is 300, stored as 44. Returning bytes selects the byte constructor.
CCColor4B CCColor4B::Lerp(const CCColor4B& value1, const CCColor4B& value2, float amount) {
    const auto channel = [&](std::uint8_t from, std::uint8_t to) {
        return ToByte(static_cast<float>(from) +
                      (static_cast<float>(to) - static_cast<float>(from)) * amount);
    };
    return {channel(value1.R, value2.R), channel(value1.G, value2.G), channel(value1.B, value2.B),
            channel(value1.A, value2.A)};
}

// Braced arguments are evaluated from left to right, so the first bad part decides the error.
// "1,2,3" fails at index 3 with a RangeError; parts after the fourth are ignored.
CCColor4B CCColor4B::Parse(std::string_view text) {
    const std::vector<std::string_view> parts = SplitAtCommas(text);
    return {ParseByte(PartAt(parts, 0)), ParseByte(PartAt(parts, 1)), ParseByte(PartAt(parts, 2)),
            ParseByte(PartAt(parts, 3))};
}

CCColor4B::operator CCColor() const {
    return {R, G, B, A};
}

std::string CCColor4B::ToString() const {
    return Engine::Format("{0},{1},{2},{3}", R, G, B, A);
}

// Channels stay floats, so an amount beyond 0..1 runs past either end without wrapping or
// truncation.
CCColor4F CCColor4F::Lerp(const CCColor4F& value1, const CCColor4F& value2, float amount) {
    return {value1.R + (value2.R - value1.R) * amount, value1.G + (value2.G - value1.G) * amount,
            value1.B + (value2.B - value1.B) * amount, value1.A + (value2.A - value1.A) * amount};
}

CCColor4F CCColor4F::Parse(std::string_view text) {
    const std::vector<std::string_view> parts = SplitAtCommas(text);
    // Alpha is read first, and only when there are exactly four parts. With fewer than three
    // parts, PartAt throws for the absent channel.
    const float alpha = parts.size() == 4 ? ParseNumber<float>(parts[3]) : 1;
    return {ParseNumber<float>(PartAt(parts, 0)), ParseNumber<float>(PartAt(parts, 1)),
            ParseNumber<float>(PartAt(parts, 2)), alpha};
}

CCColor4F::operator CCColor() const {
    return {R, G, B, A};
}

// CCColor3B has no alpha, so opacity is folded into the channels: R of 1 with A of 0.5 gives
// 127.5, stored as 127.
CCColor4F::operator CCColor3B() const {
    return {ToByte(R * A * 255), ToByte(G * A * 255), ToByte(B * A * 255)};
}

std::string CCColor4F::ToString() const {
    return Engine::Format("{0},{1},{2},{3}", R, G, B, A);
}

// Packs R into bits 0..7, G into 8..15, B into 16..23 and alpha into 24..31: (100, 149, 237, 255)
// becomes 0xFFED9564. Alpha is widened to unsigned first, because a shifted byte promotes to int
// and 255 << 24 doesn't fit a signed 32-bit int.
CCColor::CCColor(int r, int g, int b, int alpha)
    : _packedValue(ClampToByte(r) | (ClampToByte(g) << 8) | (ClampToByte(b) << 16) |
                   (static_cast<std::uint32_t>(ClampToByte(alpha)) << 24)) {}

CCColor::CCColor(float r, float g, float b, float alpha)
    : _packedValue(ScaleToByte(r) | (ScaleToByte(g) << 8) | (ScaleToByte(b) << 16) |
                   (static_cast<std::uint32_t>(ScaleToByte(alpha)) << 24)) {}

CCColor::CCColor(const CCColor& color, int alpha) : CCColor(color.R(), color.G(), color.B(), alpha) {}

// Scales alpha to a byte first, so that all four arguments are integers. A float beside byte
// channels would leave the call ambiguous between the int and float constructors.
CCColor::CCColor(const CCColor& color, float alpha)
    : CCColor(static_cast<int>(color.R()), color.G(), color.B(), static_cast<int>(ScaleToByte(alpha))) {}

// The lambda must return int: a float would select the scaling constructor and multiply each
// channel by 255. Fractions are dropped, so an interpolated 127.5 becomes 127.
CCColor CCColor::Lerp(const CCColor& value1, const CCColor& value2, float amount) {
    amount = MathHelper::Clamp(amount, 0.0f, 1.0f);
    const auto channel = [&](std::uint8_t from, std::uint8_t to) {
        return Engine::TruncateTo<int>(MathHelper::Lerp(from, to, amount));
    };
    return {channel(value1.R(), value2.R()), channel(value1.G(), value2.G()), channel(value1.B(), value2.B()),
            channel(value1.A(), value2.A())};
}

CCColor CCColor::LerpPrecise(const CCColor& value1, const CCColor& value2, float amount) {
    amount = MathHelper::Clamp(amount, 0.0f, 1.0f);
    const auto channel = [&](std::uint8_t from, std::uint8_t to) {
        return Engine::TruncateTo<int>(MathHelper::LerpPrecise(from, to, amount));
    };
    return {channel(value1.R(), value2.R()), channel(value1.G(), value2.G()), channel(value1.B(), value2.B()),
            channel(value1.A(), value2.A())};
}

// Alpha is scaled along with the colours. The int constructor limits the result: 200 * 2 = 400
// becomes 255, and a negative scale gives 0 in every channel.
CCColor CCColor::Multiply(const CCColor& value, float scale) {
    const auto channel = [&](std::uint8_t c) { return Engine::TruncateTo<int>(c * scale); };
    return {channel(value.R()), channel(value.G()), channel(value.B()), channel(value.A())};
}

// Multiplies before dividing to keep precision: 200 at alpha 128 gives 25600 / 255 = 100, while
// 128 / 255 in integers would be 0.
CCColor CCColor::FromNonPremultiplied(int r, int g, int b, int a) {
    return {Engine::WrapMultiply(r, a) / 255, Engine::WrapMultiply(g, a) / 255,
            Engine::WrapMultiply(b, a) / 255, a};
}

CCColor CCColor::FromNonPremultiplied(const CCVector4& vector) {
    return {vector.X * vector.W, vector.Y * vector.W, vector.Z * vector.W, vector.W};
}

std::string CCColor::ToString() const {
    return Engine::Format("{{R:{0} G:{1} B:{2} A:{3}}}", R(), G(), B(), A());
}

std::string CCColor::DebugDisplayString() const {
    return Engine::Format("{0}  {1}  {2}  {3}", R(), G(), B(), A());
}

// These are starting values only: the objects aren't const, so an assignment is seen by later
// readers. Their order against statics of other source files isn't guaranteed, so an initialiser
// there may still read a packed value of 0.
CCColor CCColor::TransparentBlack(0, 0, 0, 0);
CCColor CCColor::Transparent(0, 0, 0, 0);
CCColor CCColor::AliceBlue(240, 248, 255, 255);
CCColor CCColor::AntiqueWhite(250, 235, 215, 255);
CCColor CCColor::Aqua(0, 255, 255, 255);
CCColor CCColor::Aquamarine(127, 255, 212, 255);
CCColor CCColor::Azure(240, 255, 255, 255);
CCColor CCColor::Beige(245, 245, 220, 255);
CCColor CCColor::Bisque(255, 228, 196, 255);
CCColor CCColor::Black(0, 0, 0, 255);
CCColor CCColor::BlanchedAlmond(255, 235, 205, 255);
CCColor CCColor::Blue(0, 0, 255, 255);
CCColor CCColor::BlueViolet(138, 43, 226, 255);
CCColor CCColor::Brown(165, 42, 42, 255);
CCColor CCColor::BurlyWood(222, 184, 135, 255);
CCColor CCColor::CadetBlue(95, 158, 160, 255);
CCColor CCColor::Chartreuse(127, 255, 0, 255);
CCColor CCColor::Chocolate(210, 105, 30, 255);
CCColor CCColor::Coral(255, 127, 80, 255);
CCColor CCColor::CornflowerBlue(100, 149, 237, 255);
CCColor CCColor::Cornsilk(255, 248, 220, 255);
CCColor CCColor::Crimson(220, 20, 60, 255);
CCColor CCColor::Cyan(0, 255, 255, 255);
CCColor CCColor::DarkBlue(0, 0, 139, 255);
CCColor CCColor::DarkCyan(0, 139, 139, 255);
CCColor CCColor::DarkGoldenrod(184, 134, 11, 255);
CCColor CCColor::DarkGray(169, 169, 169, 255);
CCColor CCColor::DarkGreen(0, 100, 0, 255);
CCColor CCColor::DarkKhaki(189, 183, 107, 255);
CCColor CCColor::DarkMagenta(139, 0, 139, 255);
CCColor CCColor::DarkOliveGreen(85, 107, 47, 255);
CCColor CCColor::DarkOrange(255, 140, 0, 255);
CCColor CCColor::DarkOrchid(153, 50, 204, 255);
CCColor CCColor::DarkRed(139, 0, 0, 255);
CCColor CCColor::DarkSalmon(233, 150, 122, 255);
CCColor CCColor::DarkSeaGreen(143, 188, 143, 255);
CCColor CCColor::DarkSlateBlue(72, 61, 139, 255);
CCColor CCColor::DarkSlateGray(47, 79, 79, 255);
CCColor CCColor::DarkTurquoise(0, 206, 209, 255);
CCColor CCColor::DarkViolet(148, 0, 211, 255);
CCColor CCColor::DeepPink(255, 20, 147, 255);
CCColor CCColor::DeepSkyBlue(0, 191, 255, 255);
CCColor CCColor::DimGray(105, 105, 105, 255);
CCColor CCColor::DodgerBlue(30, 144, 255, 255);
CCColor CCColor::Firebrick(178, 34, 34, 255);
CCColor CCColor::FloralWhite(255, 250, 240, 255);
CCColor CCColor::ForestGreen(34, 139, 34, 255);
CCColor CCColor::Fuchsia(255, 0, 255, 255);
CCColor CCColor::Gainsboro(220, 220, 220, 255);
CCColor CCColor::GhostWhite(248, 248, 255, 255);
CCColor CCColor::Gold(255, 215, 0, 255);
CCColor CCColor::Goldenrod(218, 165, 32, 255);
CCColor CCColor::Gray(128, 128, 128, 255);
// Uses 128, where CCColor3B::Green() uses 255; Lime is the one that matches it.
CCColor CCColor::Green(0, 128, 0, 255);
CCColor CCColor::GreenYellow(173, 255, 47, 255);
CCColor CCColor::Honeydew(240, 255, 240, 255);
CCColor CCColor::HotPink(255, 105, 180, 255);
CCColor CCColor::IndianRed(205, 92, 92, 255);
CCColor CCColor::Indigo(75, 0, 130, 255);
CCColor CCColor::Ivory(255, 255, 240, 255);
CCColor CCColor::Khaki(240, 230, 140, 255);
CCColor CCColor::Lavender(230, 230, 250, 255);
CCColor CCColor::LavenderBlush(255, 240, 245, 255);
CCColor CCColor::LawnGreen(124, 252, 0, 255);
CCColor CCColor::LemonChiffon(255, 250, 205, 255);
CCColor CCColor::LightBlue(173, 216, 230, 255);
CCColor CCColor::LightCoral(240, 128, 128, 255);
CCColor CCColor::LightCyan(224, 255, 255, 255);
CCColor CCColor::LightGoldenrodYellow(250, 250, 210, 255);
CCColor CCColor::LightGray(211, 211, 211, 255);
CCColor CCColor::LightGreen(144, 238, 144, 255);
CCColor CCColor::LightPink(255, 182, 193, 255);
CCColor CCColor::LightSalmon(255, 160, 122, 255);
CCColor CCColor::LightSeaGreen(32, 178, 170, 255);
CCColor CCColor::LightSkyBlue(135, 206, 250, 255);
CCColor CCColor::LightSlateGray(119, 136, 153, 255);
CCColor CCColor::LightSteelBlue(176, 196, 222, 255);
CCColor CCColor::LightYellow(255, 255, 224, 255);
CCColor CCColor::Lime(0, 255, 0, 255);
CCColor CCColor::LimeGreen(50, 205, 50, 255);
CCColor CCColor::Linen(250, 240, 230, 255);
CCColor CCColor::Magenta(255, 0, 255, 255);
CCColor CCColor::Maroon(128, 0, 0, 255);
CCColor CCColor::MediumAquamarine(102, 205, 170, 255);
CCColor CCColor::MediumBlue(0, 0, 205, 255);
CCColor CCColor::MediumOrchid(186, 85, 211, 255);
CCColor CCColor::MediumPurple(147, 112, 219, 255);
CCColor CCColor::MediumSeaGreen(60, 179, 113, 255);
CCColor CCColor::MediumSlateBlue(123, 104, 238, 255);
CCColor CCColor::MediumSpringGreen(0, 250, 154, 255);
CCColor CCColor::MediumTurquoise(72, 209, 204, 255);
CCColor CCColor::MediumVioletRed(199, 21, 133, 255);
CCColor CCColor::MidnightBlue(25, 25, 112, 255);
CCColor CCColor::MintCream(245, 255, 250, 255);
CCColor CCColor::MistyRose(255, 228, 225, 255);
CCColor CCColor::Moccasin(255, 228, 181, 255);
CCColor CCColor::NavajoWhite(255, 222, 173, 255);
CCColor CCColor::Navy(0, 0, 128, 255);
CCColor CCColor::OldLace(253, 245, 230, 255);
CCColor CCColor::Olive(128, 128, 0, 255);
CCColor CCColor::OliveDrab(107, 142, 35, 255);
// Green is 165 here but 127 in CCColor3B::Orange(), so the two don't compare equal.
CCColor CCColor::Orange(255, 165, 0, 255);
CCColor CCColor::OrangeRed(255, 69, 0, 255);
CCColor CCColor::Orchid(218, 112, 214, 255);
CCColor CCColor::PaleGoldenrod(238, 232, 170, 255);
CCColor CCColor::PaleGreen(152, 251, 152, 255);
CCColor CCColor::PaleTurquoise(175, 238, 238, 255);
CCColor CCColor::PaleVioletRed(219, 112, 147, 255);
CCColor CCColor::PapayaWhip(255, 239, 213, 255);
CCColor CCColor::PeachPuff(255, 218, 185, 255);
CCColor CCColor::Peru(205, 133, 63, 255);
CCColor CCColor::Pink(255, 192, 203, 255);
CCColor CCColor::Plum(221, 160, 221, 255);
CCColor CCColor::PowderBlue(176, 224, 230, 255);
CCColor CCColor::Purple(128, 0, 128, 255);
CCColor CCColor::Red(255, 0, 0, 255);
CCColor CCColor::RosyBrown(188, 143, 143, 255);
CCColor CCColor::RoyalBlue(65, 105, 225, 255);
CCColor CCColor::SaddleBrown(139, 69, 19, 255);
CCColor CCColor::Salmon(250, 128, 114, 255);
CCColor CCColor::SandyBrown(244, 164, 96, 255);
CCColor CCColor::SeaGreen(46, 139, 87, 255);
CCColor CCColor::SeaShell(255, 245, 238, 255);
CCColor CCColor::Sienna(160, 82, 45, 255);
CCColor CCColor::Silver(192, 192, 192, 255);
CCColor CCColor::SkyBlue(135, 206, 235, 255);
CCColor CCColor::SlateBlue(106, 90, 205, 255);
CCColor CCColor::SlateGray(112, 128, 144, 255);
CCColor CCColor::Snow(255, 250, 250, 255);
CCColor CCColor::SpringGreen(0, 255, 127, 255);
CCColor CCColor::SteelBlue(70, 130, 180, 255);
CCColor CCColor::Tan(210, 180, 140, 255);
CCColor CCColor::Teal(0, 128, 128, 255);
CCColor CCColor::Thistle(216, 191, 216, 255);
CCColor CCColor::Tomato(255, 99, 71, 255);
CCColor CCColor::Turquoise(64, 224, 208, 255);
CCColor CCColor::Violet(238, 130, 238, 255);
CCColor CCColor::Wheat(245, 222, 179, 255);
CCColor CCColor::White(255, 255, 255, 255);
CCColor CCColor::WhiteSmoke(245, 245, 245, 255);
CCColor CCColor::Yellow(255, 255, 0, 255);
CCColor CCColor::YellowGreen(154, 205, 50, 255);
CCColor CCColor::AccentOrange(231, 60, 0, 255);

} // namespace ZqAction
