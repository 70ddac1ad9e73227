#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 text. Case and white space mean their ASCII forms.
namespace Engine {

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// The value of a hexadecimal digit in either case, or -1 for any other character.
int HexDigitValue(char digit);

/// Keeps empty parts, so there is always one more part than separators.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> parts, std::string_view separator);

/// Reads a whole text as a decimal number. White space around it and a sign are allowed.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// Reads the code point at `position` and moves past it. A malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& position);
void AppendCodePoint(std::string& text, char32_t codePoint);

/// Lengths, cuts and hashes that are defined on UTF-16 units go through these.
namespace Utf16 {

std::u16string FromUtf8(std::string_view text);

/// Half a surrogate pair becomes U+FFFD.
std::string ToUtf8(std::u16string_view units);

int Length(std::string_view text);

/// Throws when the range does not lie inside the text.
std::string Substring(std::string_view text, int start, int length);

/// At most the first `length` units.
std::string Left(std::string_view text, int length);

} // namespace Utf16
} // namespace Engine
