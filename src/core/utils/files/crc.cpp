#include "core/utils/files/crc.h"

#include "runtime/errors.h"

#include <string>

namespace ZqFrame {
namespace {

constexpr std::uint32_t Polynomial = 0xEDB88320;

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t entry = n;
        for (int round = 0; round < 8; ++round) {
            entry = entry & 1 ? (entry >> 1) ^ Polynomial : entry >> 1;
        }
        table[n] = entry;
    }
    return table;
}

} // namespace

const std::array<std::uint32_t, 256> CRC::Table = MakeTable();

void CRC::Update(const Engine::Bytes& data, std::uint32_t offset, std::uint32_t size) {
    if (static_cast<std::uint64_t>(offset) + size > data.size()) {
        throw Engine::RangeError("The range " + std::to_string(offset) + "+" + std::to_string(size) +
                                 " lies outside the " + std::to_string(data.size()) + " bytes.");
    }
    // The engine's checksum takes and gives the complemented register, and is much faster byte by byte.
    _value = ~Engine::Crc32(Engine::ByteView(data).subspan(offset, size), ~_value);
}

std::uint32_t CRC::CalculateDigest(const Engine::Bytes& data, std::uint32_t offset, std::uint32_t size) {
    CRC crc;
    crc.Update(data, offset, size);
    return crc.GetDigest();
}

} // namespace ZqFrame
