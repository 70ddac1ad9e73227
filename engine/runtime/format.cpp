/*
 * Replaces the numbered places of a format string with arguments, each drawn under its own
 * pattern. `FormatValues` cuts the string at its braces and hands each place to `FillPlace`, which
 * picks the argument, has `FormatValue` draw it and pads the result. Numbers follow either a
 * standard letter or a `Picture`; `Draw` rounds a `Decimal` and sets its digits into the picture.
 */
#include "runtime/format.h"

#include "runtime/date_time.h"
#include "runtime/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {
namespace {

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
constexpr int MaxWidth = 100'000;

/// A number as decimal digits, so that rounding is done on what a reader sees.
class Decimal {
public:
    explicit Decimal(const Value& number) {
        std::string text;
        if (number.IsInteger()) {
            text = number.ToString();
        } else {
            // One digit before the point leaves exactly 7 or 15 significant digits, which hides
            // binary noise: 2.675 becomes "2.67500000000000e+00", although the stored double lies
            // slightly below it.
            text = fmt::format("{:.{}e}", number.AsNumber(),
                               (number.IsFloat() ? FloatDigits : DoubleDigits) - 1);
        }
        _isNegative = text.starts_with('-');
        const std::vector<std::string> parts = Split(std::string_view(text).substr(_isNegative), "e");
        _digits = Replace(parts[0], ".", "");
        // The point is the number of digits before the decimal point and may be negative: 1234.5
        // has exponent 3 and so point 4, while 0.006 has exponent -3 and so point -2.
        _point = parts.size() > 1 ? ParseNumber<int>(parts[1]).value() + 1 : CountOf(_digits);
    }

    void MultiplyByHundred() { _point += 2; }

    /// Halves go away from zero.
    void Round(int places) {
        const int kept = _point + places;
        if (kept >= CountOf(_digits)) {
            return;
        }
        // A negative `kept` means that the number is less than a tenth of the last place, so it
        // rounds to zero.
        const bool carries = kept >= 0 && _digits[kept] >= '5';
        _digits.resize(std::max(kept, 0));
        if (!carries) {
            return;
        }
        // A raised 9 becomes 0 and carries to the left. It can simply be dropped, as digits past
        // the end read as 0. If all are dropped, as for 9.96 at one place, "99" becomes "1" and
        // the point moves from 1 to 2, which reads 10.0.
        while (_digits.ends_with('9')) {
            _digits.pop_back();
        }
        if (_digits.empty()) {
            _digits = "1";
            ++_point;
        } else {
            ++_digits.back();
        }
    }

    std::string Sign() const {
        // A number that was rounded to zero loses its minus: -0.001 at two places gives 0.00.
        return _isNegative && _digits.find_first_not_of('0') != std::string::npos ? "-" : "";
    }

    std::string Whole(int leastDigits) const {
        std::string whole = DigitsBetween(0, _point);
        // Zero leaves nothing here, so only `leastDigits` brings a 0 back: 0.5 is ".5" under "#.0"
        // and "0.5" under "0.0".
        whole.erase(0, whole.find_first_not_of('0'));
        return fmt::format("{:0>{}}", whole, leastDigits);
    }

    std::string Fraction(int leastDigits, int mostDigits) const {
        std::string fraction = DigitsBetween(_point, _point + mostDigits);
        while (CountOf(fraction) > leastDigits && fraction.back() == '0') {
            fraction.pop_back();
        }
        return fraction;
    }

private:
    std::string DigitsBetween(int from, int to) const {
        std::string digits;
        for (int i = from; i < to; ++i) {
            digits += i >= 0 && i < CountOf(_digits) ? _digits[i] : '0';
        }
        return digits;
    }

    std::string _digits;
    int _point;
    bool _isNegative;
};

struct Picture {
    std::string prefix;
    std::string suffix;
    int leastWhole = 0;
    int leastFraction = 0;
    int mostFraction = 0;
    bool isGrouped = false;
};

// For "$#,##0.0#" the prefix is "$", the whole part "###0" asks for at least 1 digit, and the
// fraction "0#" for 1 to 2. Where a part has no '0', the search gives npos and the arithmetic
// turns that into a minimum of 0.
Picture ReadPicture(std::string_view pattern) {
    const std::size_t first = std::min(pattern.find_first_of("0#."), pattern.size());
    const std::size_t end = std::min(pattern.find_first_not_of("0#.,", first), pattern.size());
    const std::vector<std::string> parts = Split(pattern.substr(first, end - first), ".");
    const std::string whole = Replace(parts[0], ",", "");
    const std::string fraction = parts.size() > 1 ? parts[1] : "";
    return {.prefix = std::string(pattern.substr(0, first)),
            .suffix = std::string(pattern.substr(end)),
            .leastWhole = static_cast<int>(whole.size() - std::min(whole.find('0'), whole.size())),
            .leastFraction = static_cast<int>(fraction.rfind('0') + 1),
            .mostFraction = CountOf(fraction),
            .isGrouped = whole != parts[0]};
}

std::string Draw(const Value& number, const Picture& picture) {
    Decimal decimal(number);
    if ((picture.prefix + picture.suffix).find('%') != std::string::npos) {
        // Shifted before rounding, so that the places count in percent: 0.2567 under "0.0%" gives
        // 25.7%.
        decimal.MultiplyByHundred();
    }
    decimal.Round(picture.mostFraction);

    std::string whole = decimal.Whole(picture.leastWhole);
    // Goes from the right, so that an insertion does not move the positions still to come: 1234567
    // gets commas at 4 and then at 1.
    for (int comma = CountOf(whole) - 3; picture.isGrouped && comma > 0; comma -= 3) {
        whole.insert(comma, ",");
    }
    const std::string fraction = decimal.Fraction(picture.leastFraction, picture.mostFraction);
    return decimal.Sign() + picture.prefix + whole + (fraction.empty() ? "" : ".") + fraction +
           picture.suffix;
}

std::string FormatGeneral(const Value& number, std::optional<int> digits) {
    if (number.IsInteger()) {
        return number.ToString();
    }
    // Adding 0.0 turns a negative zero into a plain one, so that no "-0" is shown.
    const double amount = number.AsNumber() + 0.0;
    return fmt::format("{:.{}G}", amount, digits.value_or(number.IsFloat() ? FloatDigits : DoubleDigits));
}

std::string FormatHex(std::int64_t number, int digits, bool isUpperCase) {
    // A number that fits 32 bits is shown as 32 bits: -1 gives ffffffff, not sixteen digits.
    const bool isNarrow = number == static_cast<std::int32_t>(number);
    const std::uint64_t bits =
        isNarrow ? static_cast<std::uint32_t>(number) : static_cast<std::uint64_t>(number);
    const std::string hex = fmt::format("{:0{}x}", bits, digits);
    return isUpperCase ? ToUpper(hex) : hex;
}

std::string FormatStandard(const Value& number, char letter, std::optional<int> digits) {
    const int places = digits.value_or(2);
    Picture fixed = {.leastWhole = 1, .leastFraction = places, .mostFraction = places};
    switch (std::toupper(letter)) {
    case 'D':
        return Draw(number, {.leastWhole = std::max(digits.value_or(1), 1)});
    case 'P':
        // The '%' in this suffix is what makes `Draw` multiply by a hundred: 0.1234 gives "12.34
        // %".
        fixed.suffix = " %";
        [[fallthrough]];
    case 'N':
        fixed.isGrouped = true;
        [[fallthrough]];
    case 'F':
        return Draw(number, fixed);
    case 'X':
        return FormatHex(number.As<std::int64_t>(NumberRule::Truncate), digits.value_or(1), letter == 'X');
    case 'E':
        return fmt::format("{:.{}E}", number.AsNumber(), digits.value_or(6));
    case 'G':
        return FormatGeneral(number, digits);
    default:
        throw FormatError(std::string("'") + letter + "' is not a number pattern.");
    }
}

std::string FormatNumber(const Value& number, std::string_view pattern) {
    const double amount = number.AsNumber();
    // NaN and the infinities must leave here, as `Decimal` could not read digits from their text.
    if (std::isnan(amount)) {
        return "NaN";
    }
    if (std::isinf(amount)) {
        return amount > 0 ? "Infinity" : "-Infinity";
    }
    if (pattern.empty()) {
        return FormatGeneral(number, {});
    }

    const std::optional<int> digits = ParseNumber<std::uint8_t>(pattern.substr(1));
    // A letter alone or with just a digit count is a standard pattern. Anything else is a picture,
    // so "v0.0" draws 1.5 as "v1.5".
    const bool isStandard =
        std::isalpha(static_cast<unsigned char>(pattern[0])) && (digits || pattern.size() == 1);
    return isStandard ? FormatStandard(number, pattern[0], digits) : Draw(number, ReadPicture(pattern));
}

/// `place` is what stands between the braces.
std::string FillPlace(std::string_view place, std::span<const Value> arguments) {
    // The colon is found before the commas are split, as a pattern such as "#,##0" has commas of
    // its own.
    const std::size_t colon = place.find(':');
    const std::vector<std::string> numbers = Split(place.substr(0, colon), ",");
    const auto index = ParseNumber<std::size_t>(numbers[0]);
    const auto width = numbers.size() > 1 ? ParseNumber<int>(numbers[1]) : 0;
    if (!index || !width || *width < -MaxWidth || *width > MaxWidth) {
        throw FormatError("{" + std::string(place) + "} is not a place in a format.");
    }
    if (*index >= arguments.size()) {
        throw FormatError("The format has no argument for {" + std::string(place) + "}.");
    }

    const std::string text =
        FormatValue(arguments[*index], colon == std::string_view::npos ? "" : place.substr(colon + 1));
    if (*width == 0) {
        return text;
    }
    // Text longer than the width is kept whole. A positive width pads on the left and a negative
    // one on the right.
    const std::string padding(std::max(std::abs(*width) - Utf16::Length(text), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

} // namespace

std::string FormatValue(const Value& value, std::string_view pattern) {
    if (value.IsNumber()) {
        return FormatNumber(value, pattern);
    }
    if (!pattern.empty() && value.Is<DateTime>()) {
        return value.As<DateTime>().ToString(pattern);
    }
    return value.ToString();
}

std::string FormatValues(std::string_view format, std::span<const Value> arguments) {
    std::string text;
    for (std::size_t brace; (brace = format.find_first_of("{}")) != std::string_view::npos;) {
        text += format.substr(0, brace);
        format.remove_prefix(brace);
        // Doubled braces are tested before places, so "{0}: {{x}}" with the argument 5 gives "5:
        // {x}". Past this test, a `close` of 0 is a '}' without a '{'.
        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format[0];
            format.remove_prefix(2);
            continue;
        }
        const std::size_t close = format.find('}');
        if (close == 0 || close == std::string_view::npos) {
            throw FormatError("A brace in the format has no partner.");
        }
        text += FillPlace(format.substr(1, close - 1), arguments);
        format.remove_prefix(close + 1);
    }
    return text += format;
}

} // namespace Engine
