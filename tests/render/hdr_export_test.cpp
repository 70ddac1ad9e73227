/*
 * Encodes a small texture to EXR under several flag combinations, decodes each result with a
 * reader written here and compares every pixel with the source. The reader does its work while it
 * is constructed: it walks the header attributes, follows the table of block offsets, undoes the
 * compression and appends the values to four channel lists. The test then looks values up by row
 * and column, so blocks must be read in order, from the top row down.
 */
#include "render/texture_2d.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <map>

namespace Testing {
namespace {

using namespace Engine;
using Flags = Texture2D::HdrExportFlags;

/// Reads back what a reader of the format needs: the header's attributes and the pixels, as fractions.
struct ExrFile {
    std::map<std::string, Bytes> attributes;
    /// Per channel A, B, G, R, the top row first.
    std::vector<std::vector<float>> channels = std::vector<std::vector<float>>(4);

    // The size has to match the encoded texture, because it is taken from the caller and not from
    // the header.
    explicit ExrFile(const Bytes& file, int width, int height) {
        std::size_t at = 8;
        const auto text = [&] {
            const std::string value(reinterpret_cast<const char*>(file.data() + at));
            at += value.size() + 1;
            return value;
        };
        // Each attribute is a name, a type name, a 32-bit size and that many bytes. An empty name,
        // a single zero byte, ends the list.
        while (file.at(at) != 0) {
            const std::string name = text();
            text();
            const std::int32_t size = Read<std::int32_t>(file, at);
            attributes[name] = Bytes(file.begin() + at + 4, file.begin() + at + 4 + size);
            at += 4 + size;
        }
        ++at;
        const int compression = attributes.at("compression").at(0);
        // ZIP packs 16 rows into a block, the other kinds used here one. With 21 rows that makes
        // blocks of 16 and 5 rows.
        const int rows = compression == 3 ? 16 : 1;
        // The channel list starts with the name "A" and its terminator, so the first pixel type is
        // at byte 2: 2 means float. The other channels are taken to have the same type.
        const bool isFloat = Read<std::int32_t>(attributes.at("channels"), 2) == 2;
        const std::size_t valueSize = isFloat ? 4 : 2;
        for (int block = 0; block * rows < height; ++block) {
            std::size_t chunk = Read<std::uint64_t>(file, at + block * 8);
            const int first = Read<std::int32_t>(file, chunk);
            const int blockRows = std::min(rows, height - first);
            const std::int32_t size = Read<std::int32_t>(file, chunk + 4);
            const Bytes stored(file.begin() + chunk + 8, file.begin() + chunk + 8 + size);
            const std::size_t rawSize = blockRows * width * 4 * valueSize;
            // A block that compression would not shrink is stored raw, so equal sizes mean there
            // is nothing to undo. Uncompressed files take this path as well.
            const Bytes raw =
                stored.size() == rawSize ? stored : Unpredicted(Expanded(stored, compression, rawSize));
            std::size_t place = 0;
            for (int row = 0; row < blockRows; ++row) {
                // A row holds all its values of one channel before the next channel starts.
                for (auto& channel : channels) {
                    for (int x = 0; x < width; ++x, place += valueSize) {
                        channel.push_back(isFloat ? Read<float>(raw, place)
                                                  : HalfToFloat(Read<std::uint16_t>(raw, place)));
                    }
                }
            }
        }
    }

    template <class T>
    static T Read(const Bytes& bytes, std::size_t at) {
        T value;
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        return value;
    }

    // The sign is not read and exponent 31 has no special case, which is enough for fractions from
    // 0 to 1. For 0x3c00 the exponent is 15 and the mantissa 0, giving 1024 * 2^-10 = 1.
    static float HalfToFloat(std::uint16_t half) {
        const int exponent = (half >> 10) & 0x1f;
        const float mantissa = static_cast<float>(half & 0x3ff);
        return exponent == 0 ? std::ldexp(mantissa, -24) : std::ldexp(1024.0f + mantissa, exponent - 25);
    }

    static Bytes Expanded(const Bytes& stored, int compression, std::size_t rawSize) {
        Bytes out(rawSize);
        if (compression == 3) {
            uLongf size = static_cast<uLongf>(rawSize);
            EXPECT_EQ(uncompress(out.data(), &size, stored.data(), static_cast<uLong>(stored.size())), Z_OK);
            return out;
        }
        out.clear();
        for (std::size_t at = 0; at < stored.size();) {
            // A count of 2 repeats the next byte three times; a count of -3 copies the next three
            // bytes as they are.
            const auto count = static_cast<std::int8_t>(stored[at++]);
            if (count >= 0) {
                out.insert(out.end(), count + 1, stored[at++]);
            } else {
                out.insert(out.end(), stored.begin() + at, stored.begin() + at - count);
                at -= count;
            }
        }
        return out;
    }

    // Undoes the two steps applied before compression, in reverse order: first the differences,
    // stored with 128 added, then the split into even and odd bytes. {10, 130, 127} sums to {10,
    // 12, 11}, and interleaving the halves gives {10, 11, 12}.
    static Bytes Unpredicted(Bytes bytes) {
        for (std::size_t at = 1; at < bytes.size(); ++at) {
            bytes[at] = static_cast<std::uint8_t>(bytes[at - 1] + bytes[at] - 128);
        }
        Bytes raw(bytes.size());
        // Rounded up, since with an odd size the even positions have one byte more.
        const std::size_t half = (bytes.size() + 1) / 2;
        for (std::size_t at = 0; at < raw.size(); ++at) {
            raw[at] = bytes[at % 2 == 0 ? at / 2 : half + at / 2];
        }
        return raw;
    }
};

TEST(HdrExportTest, EveryFlagCombinationWritesThePixelsTopRowFirst) {
    constexpr int width = 37;
    // More than 16 and not a multiple of it, so that ZIP also has to write a short last block.
    constexpr int height = 21;
    Texture2D texture(width, height);
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Long runs on the left, noise on the right, so that both kinds of stretch are written.
            const auto shade = static_cast<std::uint8_t>(x < 20 ? y * 12 : (x * 31 + y * 17) % 256);
            pixels.emplace_back(shade, 255, static_cast<std::uint8_t>(x), 128);
        }
    }
    texture.SetPixels32(pixels);
    // Pairs the flags with the compression value expected in the header. The last case shows that
    // ZIP wins when both kinds are asked for.
    const struct {
        int flags;
        int compression;
    } cases[] = {
        {static_cast<int>(Flags::None), 0},
        {static_cast<int>(Flags::OutputAsFloat), 0},
        {static_cast<int>(Flags::CompressZip), 3},
        {static_cast<int>(Flags::CompressRle), 1},
        {static_cast<int>(Flags::CompressRle) | static_cast<int>(Flags::OutputAsFloat), 1},
        {static_cast<int>(Flags::CompressZip) | static_cast<int>(Flags::CompressRle), 3},
    };
    for (const auto& [flags, compression] : cases) {
        SCOPED_TRACE(flags);
        const Bytes file = texture.EncodeToEXR(flags);
        // Checked before parsing, because the reader skips the first eight bytes unread.
        ASSERT_EQ(ExrFile::Read<std::uint32_t>(file, 0), 20000630u);
        const ExrFile exr(file, width, height);
        EXPECT_EQ(exr.attributes.at("compression").at(0), compression);
        // The window is four integers, xMin, yMin, xMax and yMax, with inclusive ends, so byte 8
        // holds 36 for a width of 37.
        EXPECT_EQ(ExrFile::Read<std::int32_t>(exr.attributes.at("dataWindow"), 8), width - 1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The texture keeps its bottom row first, so file row 0 is compared with texture
                // row 20.
                const Color32 pixel =
                    texture.GetPixels32()[static_cast<std::size_t>(height - 1 - y) * width + x];
                const std::size_t at = static_cast<std::size_t>(y) * width + x;
                // Floats must match exactly. Half values just below 1 are 1/2048 apart, so
                // rounding stays within the tolerance.
                const float tolerance = (flags & static_cast<int>(Flags::OutputAsFloat)) ? 0 : 1.0f / 1024;
                EXPECT_NEAR(exr.channels[3][at], pixel.r / 255.0f, tolerance);
                EXPECT_NEAR(exr.channels[2][at], pixel.g / 255.0f, tolerance);
                EXPECT_NEAR(exr.channels[1][at], pixel.b / 255.0f, tolerance);
                EXPECT_NEAR(exr.channels[0][at], pixel.a / 255.0f, tolerance);
            }
        }
    }
}

} // namespace
} // namespace Testing
