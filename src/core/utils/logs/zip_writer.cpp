#include "core/utils/logs/zip_writer.h"

#include "runtime/errors.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <limits>

namespace ZqFrame {
namespace {

constexpr std::uint32_t LocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t CentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t EndSignature = 0x06054B50;
constexpr std::uint16_t VersionNeeded = 20;
/// Made on a Unix host, so that readers take the names as they are, as plain files readable by all.
constexpr std::uint16_t VersionMadeBy = 3 << 8 | VersionNeeded;
constexpr std::uint32_t FileAttributes = 0100644u << 16;
constexpr std::uint16_t Utf8NameFlag = 0x0800;
constexpr std::uint16_t Stored = 0;
constexpr std::uint16_t Deflated = 8;
constexpr int RawDeflateWindow = -15;

/// Little-endian fields of the zip format.
class Fields {
public:
    Fields& U16(std::uint16_t value) {
        _bytes.push_back(static_cast<std::uint8_t>(value));
        _bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    Fields& U32(std::uint32_t value) {
        return U16(static_cast<std::uint16_t>(value)).U16(static_cast<std::uint16_t>(value >> 16));
    }
    Fields& Text(const std::string& text) {
        _bytes.insert(_bytes.end(), text.begin(), text.end());
        return *this;
    }
    Engine::ByteView Bytes() const { return _bytes; }

private:
    Engine::Bytes _bytes;
};

Engine::Bytes Deflate(Engine::ByteView data, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, RawDeflateWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw Engine::InvalidOperationError("The compressor cannot start.");
    }
    Engine::Bytes output(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    const int outcome = deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    if (outcome != Z_STREAM_END) {
        throw Engine::InvalidOperationError("The compressor failed.");
    }
    return output;
}

bool IsAscii(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 128; });
}

/// The MS-DOS time and date fields, which start in 1980.
std::pair<std::uint16_t, std::uint16_t> DosTime(Engine::DateTime time) {
    const int year = std::clamp(time.Year(), 1980, 2107);
    const auto clock = static_cast<std::uint16_t>(time.Hour() << 11 | time.Minute() << 5 | time.Second() / 2);
    const auto date = static_cast<std::uint16_t>((year - 1980) << 9 | time.Month() << 5 | time.Day());
    return {clock, date};
}

std::uint32_t CheckedSize(std::uint64_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw Engine::IoError("A zip entry or archive beyond 4 GB is not supported.");
    }
    return static_cast<std::uint32_t>(size);
}

} // namespace

struct ZipWriter::File {
    std::string path;
    std::ofstream stream;
};

ZipWriter::ZipWriter(std::unique_ptr<File> file) : _file(std::move(file)) {}
ZipWriter::ZipWriter(ZipWriter&&) noexcept = default;
ZipWriter::~ZipWriter() = default;

ZipWriter ZipWriter::ToFile(const std::string& path) {
    auto file = std::make_unique<File>();
    file->path = path;
    file->stream.open(path, std::ios::binary | std::ios::trunc);
    if (!file->stream) {
        throw Engine::IoError("Could not create the archive: " + path);
    }
    return ZipWriter(std::move(file));
}

ZipWriter ZipWriter::ToMemory() {
    return ZipWriter(nullptr);
}

void ZipWriter::Put(Engine::ByteView bytes) {
    if (_file) {
        _file->stream.write(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<std::streamsize>(bytes.size()));
        if (!_file->stream) {
            throw Engine::IoError("Could not write the archive: " + _file->path);
        }
    } else {
        _memory.insert(_memory.end(), bytes.begin(), bytes.end());
    }
    _written += static_cast<std::int64_t>(bytes.size());
}

void ZipWriter::AddEntry(const std::string& name, Engine::ByteView data, Engine::DateTime time, int level) {
    if (_isFinished) {
        throw Engine::InvalidOperationError("The archive is already finished.");
    }
    const Engine::Bytes deflated = level > 0 ? Deflate(data, level) : Engine::Bytes();
    const Engine::ByteView body = level > 0 ? Engine::ByteView(deflated) : data;
    const auto [clock, date] = DosTime(time);
    const Entry entry = {
        .name = name,
        .crc = Engine::Crc32(data),
        .compressedSize = CheckedSize(body.size()),
        .size = CheckedSize(data.size()),
        .method = level > 0 ? Deflated : Stored,
        .time = clock,
        .date = date,
        .offset = CheckedSize(static_cast<std::uint64_t>(_written)),
    };
    Fields header;
    header.U32(LocalHeaderSignature)
        .U16(VersionNeeded)
        .U16(IsAscii(name) ? 0 : Utf8NameFlag)
        .U16(entry.method);
    header.U16(entry.time).U16(entry.date).U32(entry.crc).U32(entry.compressedSize).U32(entry.size);
    header.U16(static_cast<std::uint16_t>(CheckedSize(name.size()))).U16(0).Text(name);
    Put(header.Bytes());
    Put(body);
    _entries.push_back(entry);
}

void ZipWriter::Finish() {
    if (_isFinished) {
        return;
    }
    const auto directoryStart = CheckedSize(static_cast<std::uint64_t>(_written));
    for (const Entry& entry : _entries) {
        Fields header;
        header.U32(CentralHeaderSignature).U16(VersionMadeBy).U16(VersionNeeded);
        header.U16(IsAscii(entry.name) ? 0 : Utf8NameFlag).U16(entry.method).U16(entry.time).U16(entry.date);
        header.U32(entry.crc).U32(entry.compressedSize).U32(entry.size);
        header.U16(static_cast<std::uint16_t>(entry.name.size()))
            .U16(0)
            .U16(0)
            .U16(0)
            .U16(0)
            .U32(FileAttributes);
        header.U32(entry.offset).Text(entry.name);
        Put(header.Bytes());
    }
    const auto directorySize = CheckedSize(static_cast<std::uint64_t>(_written) - directoryStart);
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(_entries.size(), 0xFFFF));
    Fields end;
    end.U32(EndSignature).U16(0).U16(0).U16(count).U16(count).U32(directorySize).U32(directoryStart).U16(0);
    Put(end.Bytes());
    _isFinished = true;
    if (_file) {
        _file->stream.close();
        if (!_file->stream) {
            throw Engine::IoError("Could not write the archive: " + _file->path);
        }
    }
}

} // namespace ZqFrame
