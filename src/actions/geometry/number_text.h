#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ZqAction::Detail {

/// The first `Count` numbers in a text such as "CCPoint : (x=1, y=2)" or "1, 2". Throws `FormatError` when
/// the text holds another count of numbers.
template <std::size_t Count>
std::array<float, Count> ReadNumbers(std::string_view text, std::string_view typeName);

/// A float's hash: its bit pattern, and 0 for both zeros.
int HashOf(float value);

} // namespace ZqAction::Detail
