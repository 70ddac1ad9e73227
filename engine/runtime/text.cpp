/*
 * Trims, folds, splits and joins text bytewise, and converts between UTF-8, code points and
 * UTF-16. `NextCodePoint` and `AppendCodePoint` are the one decoder and the one encoder, and the
 * `Utf16` functions are built on them. Malformed input does not fail: it turns into U+FFFD on the
 * way in or out. Positions and lengths count bytes in the general helpers but 16-bit units in
 * `Utf16`.
 */
#include "runtime/text.h"

#include "runtime/errors.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t PastSurrogates = 0xE000;
constexpr char32_t FirstSupplementary = 0x10000;
constexpr char32_t LastCodePoint = 0x10FFFF;

char LowerOf(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperOf(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Surrogates are excluded because they are halves of UTF-16 pairs, not characters that UTF-8 may
// encode.
bool IsScalarValue(char32_t codePoint) {
    return codePoint < FirstHighSurrogate || (codePoint >= PastSurrogates && codePoint <= LastCodePoint);
}

int EncodedLength(char32_t codePoint) {
    if (codePoint < 0x80) {
        return 1;
    }
    if (codePoint < 0x800) {
        return 2;
    }
    return codePoint < FirstSupplementary ? 3 : 4;
}

} // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // A character other than white space exists by now, so the second search cannot fail. The
    // result is a view into the caller's text.
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerOf);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperOf);
    return upper;
}

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerOf, LowerOf);
}

// An empty `from` leaves the text as it is, because `Split` then returns it as a single part.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at 0 forever, so it skips the loop and gives the whole
    // text as one part. With "," the text "a,,b" gives "a", "" and "b".
    while (!separator.empty()) {
        const std::size_t end = text.find(separator);
        if (end == std::string_view::npos) {
            break;
        }
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        // Compares addresses, not contents, so a later part equal to the first still gets its
        // separator.
        if (&part != parts.data()) {
            joined += separator;
        }
        joined += part;
    }
    return joined;
}

// Needs `position` to be inside the text. The count of leading one bits in the first byte is the
// length of the sequence, and 0 means ASCII. On any error only that first byte has been consumed,
// so decoding resumes at the very next byte and a loop over the text always advances.
char32_t NextCodePoint(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    const int length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4 || position + length - 1 > text.size()) {
        return Replacement;
    }

    // For E2 82 AC the length is 3, the mask 0x0F leaves 2, and the two continuation bytes add
    // 0x02 and 0x2C, six bits each, giving U+20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (const char continuation : text.substr(position, length - 1)) {
        if ((continuation & 0xC0) != 0x80) {
            return Replacement;
        }
        codePoint = codePoint << 6 | (continuation & 0x3F);
    }
    // The length check rejects overlong forms: C0 80 decodes to 0, which needs one byte, not two.
    if (!IsScalarValue(codePoint) || EncodedLength(codePoint) != length) {
        return Replacement;
    }
    position += length - 1;
    return codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    if (!IsScalarValue(codePoint)) {
        codePoint = Replacement;
    }
    const int length = EncodedLength(codePoint);
    // Shifting 0xFF00 right by the length puts that many ones at the top of the low byte, and the
    // cast drops the rest: length 3 gives 0x1FE0, so E0.
    const unsigned leadBits = length == 1 ? 0 : 0xFF00 >> length;
    text += static_cast<char>(leadBits | codePoint >> 6 * (length - 1));
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) {
        text += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
    }
}

std::u16string Utf16::FromUtf8(std::string_view text) {
    std::u16string units;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t codePoint = NextCodePoint(text, position);
        if (codePoint < FirstSupplementary) {
            units += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D. The low ten bits,
            // 0x200, are not touched by the subtraction and give DE00.
            units += static_cast<char16_t>(FirstHighSurrogate + ((codePoint - FirstSupplementary) >> 10));
            units += static_cast<char16_t>(FirstLowSurrogate + (codePoint & 0x3FF));
        }
    }
    return units;
}

std::string Utf16::ToUtf8(std::u16string_view units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        // A half without its partner is not a pair. It goes to `AppendCodePoint` as it is and
        // comes out as U+FFFD.
        const bool isPair = codePoint >= FirstHighSurrogate && codePoint < FirstLowSurrogate &&
                            i + 1 < units.size() && units[i + 1] >= FirstLowSurrogate &&
                            units[i + 1] < PastSurrogates;
        if (isPair) {
            codePoint = FirstSupplementary + ((codePoint - FirstHighSurrogate) << 10) +
                        (units[++i] - FirstLowSurrogate);
        }
        AppendCodePoint(text, codePoint);
    }
    return text;
}

int Utf16::Length(std::string_view text) {
    int length = 0;
    for (std::size_t position = 0; position < text.size();) {
        length += NextCodePoint(text, position) < FirstSupplementary ? 1 : 2;
    }
    return length;
}

std::string Utf16::Substring(std::string_view text, int start, int length) {
    const std::u16string units = FromUtf8(text);
    // The sum is taken in 64 bits because two large `int` values would overflow. A cut through a
    // surrogate pair is allowed and leaves U+FFFD at that edge.
    if (start < 0 || length < 0 || std::int64_t{start} + length > std::ssize(units)) {
        throw RangeError("The start and length must refer to a place within the text.");
    }
    return ToUtf8(std::u16string_view(units).substr(start, length));
}

std::string Utf16::Left(std::string_view text, int length) {
    // Clamping keeps `Substring` from throwing: a negative length gives empty text, one that is
    // too long the whole text.
    return Substring(text, 0, std::clamp(length, 0, Length(text)));
}

} // namespace Engine
