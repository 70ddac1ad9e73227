#include "core/utils/files/crc.h"
#include "runtime/errors.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <random>

namespace Testing {
namespace {

using namespace ZqFrame;

Engine::Bytes RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Engine::Bytes bytes(count);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

/// The CRC-32 that gzip records in the trailer of its output for the file.
std::uint32_t GzipCrc(const std::filesystem::path& file) {
    const CommandResult result = RunCommand("gzip -c '" + file.string() + "' | gzip -lv");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::istringstream lines(result.output);
    std::string header;
    std::getline(lines, header);
    std::string method;
    std::string crc;
    lines >> method >> crc;
    return static_cast<std::uint32_t>(std::stoul(crc, nullptr, 16));
}

TEST(Crc, MatchesTheStandardCheckValueAndGoesOnAfterADigest) {
    const Engine::Bytes digits = Engine::ToBytes("123456789");
    EXPECT_EQ(CRC::CalculateDigest(digits, 0, 9), 0xCBF43926u);
    EXPECT_EQ(CRC::CalculateDigest(digits, 0, 0), 0u);
    EXPECT_EQ(CRC::Table[1], 0x77073096u);
    EXPECT_TRUE(CRC::VerifyDigest(0xCBF43926u, digits, 0, 9));

    CRC crc;
    crc.Update(digits, 0, 4);
    const std::uint32_t partial = crc.GetDigest();
    EXPECT_EQ(crc.GetDigest(), partial);
    crc.Update(digits, 4, 4);
    crc.UpdateByte('9');
    EXPECT_EQ(crc.GetDigest(), 0xCBF43926u);
    crc.Init();
    EXPECT_EQ(crc.GetDigest(), 0u);
    EXPECT_THROW(crc.Update(digits, 5, 5), Engine::RangeError);
    EXPECT_THROW(crc.Update(digits, 0xFFFFFFFF, 2), Engine::RangeError);
}

TEST(Crc, AgreesWithGzipOnALargeFile) {
    const ScratchFolder folder;
    const Engine::Bytes bytes = RandomBytes(300'000, 7);
    WriteFile(folder / "data.bin", Engine::AsText(bytes));
    const auto size = static_cast<std::uint32_t>(bytes.size());
    EXPECT_EQ(CRC::CalculateDigest(bytes, 0, size), GzipCrc(folder / "data.bin"));
}

} // namespace
} // namespace Testing
