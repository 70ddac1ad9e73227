#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Binary data. Scripts see it as a string.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline Bytes ToBytes(std::string_view text) {
    const ByteView view = AsBytes(text);
    return {view.begin(), view.end()};
}

/// The CRC-32 of zip and zlib. Pass an earlier result as `running` to continue it.
std::uint32_t Crc32(ByteView bytes, std::uint32_t running = 0);

Bytes Md5(ByteView bytes);

/// Standard Base64 with padding.
std::string ToBase64(ByteView bytes);
/// Surrounding white space is ignored. Throws `FormatError` for text that is not Base64.
Bytes FromBase64(std::string_view text);

/// Two lower-case digits a byte.
std::string ToHex(ByteView bytes);

} // namespace Engine
