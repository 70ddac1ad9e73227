#pragma once

#include <cstdint>
#include <string_view>

namespace ZqFrame {

/// The 32-bit hash of a text's UTF-16 units that names cached files and that scripts compare: two
/// interleaved djb2 sums, ending at the first unit 0. It must never change, since names on disk depend on it.
std::uint32_t TextHash(std::string_view text);

} // namespace ZqFrame
