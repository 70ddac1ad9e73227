/*
 * Pulls floats out of free text and hashes single floats for the geometry types. ReadNumbers scans
 * the whole text through AllNumbers, ignores whatever does not start a number, and then insists on
 * an exact count.
 */
#include "actions/geometry/number_text.h"

#include "runtime/errors.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace ZqAction::Detail {
namespace {

// A sign or point counts only when a digit or point follows, so a lone dash is skipped as text.
bool StartsNumber(std::string_view text, std::size_t at) {
    const char c = text[at];
    const bool digit = c >= '0' && c <= '9';
    const bool sign = (c == '-' || c == '+' || c == '.') && at + 1 < text.size() &&
                      ((text[at + 1] >= '0' && text[at + 1] <= '9') || text[at + 1] == '.');
    return digit || sign;
}

std::vector<float> AllNumbers(std::string_view text) {
    std::vector<float> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!StartsNumber(text, at)) {
            ++at;
            continue;
        }
        const char* begin = text.data() + at;
        // std::from_chars accepts a leading minus but no plus.
        if (*begin == '+') {
            ++begin;
        }
        float number = 0;
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
        // Reached by text such as "-." that looks like a number but has no digits, and by values
        // out of range for a float.
        if (error != std::errc()) {
            throw Engine::FormatError("Not a number in \"" + std::string(text) + "\".");
        }
        numbers.push_back(number);
        // Resumes right behind the number, so "3x4" gives 3 and 4.
        at = static_cast<std::size_t>(end - text.data());
    }
    return numbers;
}

} // namespace

template <std::size_t Count>
std::array<float, Count> ReadNumbers(std::string_view text, std::string_view typeName) {
    const std::vector<float> numbers = AllNumbers(text);
    // The exact count also keeps the copy below within the array.
    if (numbers.size() != Count) {
        throw Engine::FormatError("\"" + std::string(text) + "\" is not a " + std::string(typeName) + ".");
    }
    std::array<float, Count> result{};
    std::copy(numbers.begin(), numbers.end(), result.begin());
    return result;
}

// The template body is visible only in this source file, so each count used elsewhere must be
// instantiated here.
template std::array<float, 2> ReadNumbers<2>(std::string_view, std::string_view);
template std::array<float, 4> ReadNumbers<4>(std::string_view, std::string_view);

int HashOf(float value) {
    // 0.0 and -0.0 compare equal but differ in their bits, so both are given the hash 0.
    return value == 0 ? 0 : std::bit_cast<std::int32_t>(value);
}

} // namespace ZqAction::Detail
