/*
 * Turns an image into the bytes of an OpenEXR file in memory. `Encode` writes the header, reserves
 * a table of block offsets and then, block by block, takes raw rows through prediction and
 * compression and fills in the table. `Writer` appends to the same buffer that `Encode` resizes
 * and patches, so the order of the calls is the layout of the file. Without compression the rows
 * go out as they are.
 */
#include "render/exr_encoder.h"

#include "runtime/errors.h"

#include <zlib.h>

#include <bit>
#include <cstring>

namespace Engine {

namespace {

constexpr std::uint32_t Magic = 20000630;
constexpr std::uint32_t SingleScanlinePart = 2;
constexpr int HalfType = 1;
constexpr int FloatType = 2;
// A pair would save nothing as a run, which takes two bytes itself.
constexpr int MinimumRun = 3;
constexpr int LongestRun = 127;

/// The channels in the order that the format asks for, by name, with their byte in a pixel.
struct Channel {
    const char* name;
    std::uint8_t Color32::* byte;
};
constexpr Channel Channels[] = {
    {"A", &Color32::a}, {"B", &Color32::b}, {"G", &Color32::g}, {"R", &Color32::r}};

class Writer {
public:
    explicit Writer(Bytes& out) : _out(out) {}

    // The width of `T` is the width in the file, so changing the type of an argument shifts
    // everything after it. The bytes go out in the machine's own order.
    template <class T>
    void Put(T value) {
        const auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
        _out.insert(_out.end(), bytes.begin(), bytes.end());
    }
    void PutText(std::string_view text) {
        _out.insert(_out.end(), text.begin(), text.end());
        _out.push_back(0);
    }
    void PutBytes(const Bytes& bytes) { _out.insert(_out.end(), bytes.begin(), bytes.end()); }
    void Attribute(std::string_view name, std::string_view type, int size) {
        PutText(name);
        PutText(type);
        Put<std::int32_t>(size);
    }

private:
    Bytes& _out;
};

/// Nearest, halves to even; the fractions written here are all finite and small.
std::uint16_t ToHalf(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t sign = (bits >> 16) & 0x8000u;
    // The exponent moves from the float's bias of 127 to the half's 15: 0.2 gets 12 and, with the
    // top ten bits of its mantissa, ends as 0x3266.
    const int exponent = static_cast<int>((bits >> 23) & 0xff) - 127 + 15;
    std::uint32_t mantissa = bits & 0x7fffffu;
    if (exponent >= 31) {
        return static_cast<std::uint16_t>(sign | 0x7c00u);
    }
    // Too small for a normal half: the implicit leading bit is made explicit and shifted down, so
    // 2^-24 has exponent -9, a shift of 23 and the result 1. Zero has exponent -112 and leaves at
    // the first test.
    if (exponent <= 0) {
        if (exponent < -10) {
            return static_cast<std::uint16_t>(sign);
        }
        mantissa |= 0x800000u;
        const int shift = 14 - exponent;
        const std::uint32_t half = mantissa >> shift;
        const std::uint32_t rest = mantissa & ((1u << shift) - 1);
        const std::uint32_t middle = 1u << (shift - 1);
        const bool up = rest > middle || (rest == middle && (half & 1u));
        return static_cast<std::uint16_t>(sign | (half + (up ? 1 : 0)));
    }
    std::uint32_t half = (static_cast<std::uint32_t>(exponent) << 10) | (mantissa >> 13);
    const std::uint32_t rest = mantissa & 0x1fffu;
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) {
        // A carry out of the mantissa runs into the exponent above it, which gives the right next
        // value.
        ++half;
    }
    return static_cast<std::uint16_t>(sign | half);
}

void WriteHeader(Writer& writer, const ImagePixels& image, bool asFloat,
                 ExrEncoder::Compression compression) {
    writer.Put(Magic);
    writer.Put(SingleScanlinePart);
    // Two bytes for a channel's name with its zero and 16 for its fields, four times, then one
    // closing zero: 73 bytes. The size must match what the loop writes, or readers lose their
    // place.
    writer.Attribute("channels", "chlist", 4 * (2 + 16) + 1);
    for (const Channel& channel : Channels) {
        writer.PutText(channel.name);
        writer.Put<std::int32_t>(asFloat ? FloatType : HalfType);
        writer.Put<std::uint32_t>(0);
        writer.Put<std::int32_t>(1);
        writer.Put<std::int32_t>(1);
    }
    writer.Put<std::uint8_t>(0);
    writer.Attribute("compression", "compression", 1);
    writer.Put(static_cast<std::uint8_t>(compression));
    for (const char* window : {"dataWindow", "displayWindow"}) {
        writer.Attribute(window, "box2i", 16);
        writer.Put<std::int32_t>(0);
        writer.Put<std::int32_t>(0);
        // The corners are inclusive: a width of 640 ends at 639.
        writer.Put<std::int32_t>(image.width - 1);
        writer.Put<std::int32_t>(image.height - 1);
    }
    writer.Attribute("lineOrder", "lineOrder", 1);
    writer.Put<std::uint8_t>(0);
    writer.Attribute("pixelAspectRatio", "float", 4);
    writer.Put(1.0f);
    writer.Attribute("screenWindowCenter", "v2f", 8);
    writer.Put(0.0f);
    writer.Put(0.0f);
    writer.Attribute("screenWindowWidth", "float", 4);
    writer.Put(1.0f);
    writer.Put<std::uint8_t>(0);
}

/// Rows `first` to `last` (excluded), the top one first, each channel's values of a row together.
Bytes RawRows(const ImagePixels& image, int first, int last, bool asFloat) {
    Bytes raw;
    Writer writer(raw);
    for (int y = first; y < last; ++y) {
        // The pixels hold the bottom row first, so with a height of 4 the file's row 0 comes from
        // stored row 3.
        const std::size_t row = static_cast<std::size_t>(image.height - 1 - y) * image.width;
        for (const Channel& channel : Channels) {
            for (int x = 0; x < image.width; ++x) {
                const float fraction = static_cast<float>(image.pixels[row + x].*channel.byte) / 255.0f;
                if (asFloat) {
                    writer.Put(fraction);
                } else {
                    writer.Put(ToHalf(fraction));
                }
            }
        }
    }
    return raw;
}

/// The two halves of the bytes, even places first, then each byte as its difference from the one before.
Bytes Predicted(const Bytes& raw) {
    Bytes out(raw.size());
    const std::size_t half = (raw.size() + 1) / 2;
    for (std::size_t index = 0; index < raw.size(); ++index) {
        out[index % 2 == 0 ? index / 2 : half + index / 2] = raw[index];
    }
    // The differences are taken in place, so `previous` keeps the byte as it was before being
    // overwritten. The bytes 10, 20, 30, 40, 50 are split into 10, 30, 50, 20, 40 and become 10,
    // 148, 148, 98, 148.
    std::uint8_t previous = out.empty() ? 0 : out[0];
    for (std::size_t index = 1; index < out.size(); ++index) {
        const std::uint8_t current = out[index];
        out[index] = static_cast<std::uint8_t>(current - previous + 128);
        previous = current;
    }
    return out;
}

/// Runs of at least three equal bytes as (length - 1, byte); other stretches as (-length, bytes...).
Bytes RunLengths(const Bytes& in) {
    Bytes out;
    const std::size_t end = in.size();
    std::size_t start = 0;
    while (start < end) {
        std::size_t run = start + 1;
        // A run may reach 128 bytes, stored as 127: 200 equal bytes become runs of 128 and 72.
        while (run < end && in[run] == in[start] && run - start < LongestRun + 1) {
            ++run;
        }
        if (run - start >= MinimumRun) {
            out.push_back(static_cast<std::uint8_t>(run - start - 1));
            out.push_back(in[start]);
            start = run;
            continue;
        }
        std::size_t stretch = start;
        // A stretch ends at 127 bytes or where three equal ones begin. It takes at least one byte,
        // since a run at `start` was handled above, so the outer loop advances. The bytes 5, 5, 5,
        // 7, 8 become 2, 5, 254, 7, 8.
        while (stretch < end && stretch - start < LongestRun &&
               !(stretch + 2 < end && in[stretch] == in[stretch + 1] && in[stretch] == in[stretch + 2])) {
            ++stretch;
        }
        out.push_back(static_cast<std::uint8_t>(-static_cast<int>(stretch - start)));
        out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(start),
                   in.begin() + static_cast<std::ptrdiff_t>(stretch));
        start = stretch;
    }
    return out;
}

Bytes Deflated(const Bytes& in) {
    // zlib needs room for the worst case; `compress2` then sets `size` to the true length.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK) {
        throw InvalidOperationError("The pixels could not be compressed.");
    }
    out.resize(size);
    return out;
}

/// A block that does not get smaller is stored as it is, which readers tell by its size.
Bytes Compressed(const Bytes& raw, ExrEncoder::Compression compression) {
    if (compression == ExrEncoder::Compression::None) {
        return raw;
    }
    const Bytes predicted = Predicted(raw);
    Bytes packed = compression == ExrEncoder::Compression::Zip ? Deflated(predicted) : RunLengths(predicted);
    // Strictly smaller, since a packed block of the same size would be taken for a raw one.
    return packed.size() < raw.size() ? packed : raw;
}

int RowsPerBlock(ExrEncoder::Compression compression) {
    return compression == ExrEncoder::Compression::Zip ? 16 : 1;
}

} // namespace

Bytes ExrEncoder::Encode(const ImagePixels& image, bool asFloat, Compression compression) {
    Bytes file;
    Writer writer(file);
    WriteHeader(writer, image, asFloat, compression);

    const int rows = RowsPerBlock(compression);
    // Rounded up: a height of 33 with 16 rows to a block gives 3 blocks, the last with one row.
    const int blockCount = (image.height + rows - 1) / rows;
    const std::size_t table = file.size();
    file.resize(table + static_cast<std::size_t>(blockCount) * sizeof(std::uint64_t));
    for (int block = 0; block < blockCount; ++block) {
        const std::uint64_t offset = file.size();
        // The offset is known only once the earlier blocks are written. `file.data()` is asked for
        // again each time, because appending may move the buffer.
        std::memcpy(file.data() + table + block * sizeof(std::uint64_t), &offset, sizeof(offset));
        const int first = block * rows;
        const Bytes data =
            Compressed(RawRows(image, first, std::min(first + rows, image.height), asFloat), compression);
        writer.Put<std::int32_t>(first);
        writer.Put<std::int32_t>(static_cast<std::int32_t>(data.size()));
        writer.PutBytes(data);
    }
    return file;
}

} // namespace Engine
