#pragma once

#include "reflect/markers.h"
#include "runtime/bytes.h"

#include <array>
#include <cstdint>

namespace ZqFrame {

/// A running CRC-32 as zip and zlib compute it, for checking downloads, patched packages and scripts.
class ZQ_CLASS CRC {
public:
    /// The standard table of the reflected polynomial 0xEDB88320.
    static const std::array<std::uint32_t, 256> Table;

    /// Starts over.
    void Init() { _value = InitialValue; }
    void UpdateByte(std::uint8_t byte) { _value = Table[(_value ^ byte) & 0xFF] ^ (_value >> 8); }
    /// Throws `RangeError` for a range that leaves the data.
    void Update(const Engine::Bytes& data, std::uint32_t offset, std::uint32_t size);
    /// The checksum so far; more bytes may follow.
    std::uint32_t GetDigest() const { return ~_value; }

    static std::uint32_t CalculateDigest(const Engine::Bytes& data, std::uint32_t offset, std::uint32_t size);
    static bool VerifyDigest(std::uint32_t digest, const Engine::Bytes& data, std::uint32_t offset,
                             std::uint32_t size) {
        return CalculateDigest(data, offset, size) == digest;
    }

private:
    static constexpr std::uint32_t InitialValue = 0xFFFFFFFF;

    std::uint32_t _value = InitialValue;
};

} // namespace ZqFrame
