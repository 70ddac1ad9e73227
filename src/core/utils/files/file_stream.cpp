#include "core/utils/files/file_stream.h"

#include "runtime/errors.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace ZqFrame {
namespace {

constexpr int MaxLengthGroups = 5;
constexpr std::size_t ReadChunk = 65'536;

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw Engine::IoError(what + ": " + path);
}

/// For a call of the system that failed: its reason comes before the path, so that a log that cuts the text
/// keeps it.
[[noreturn]] void FailWithReason(const std::string& what, const std::string& path) {
    const std::string reason = std::generic_category().message(errno);
    throw Engine::IoError(what + " (" + reason + "): " + path);
}

/// The fopen mode for a combination, after the checks that fopen does not make itself.
const char* ModeText(const std::string& path, FileMode mode, FileAccess access) {
    const bool exists = std::filesystem::exists(path);
    const bool reads = access != FileAccess::Write;
    const bool writes = access != FileAccess::Read;
    if ((mode == FileMode::CreateNew && exists) ||
        ((mode == FileMode::Open || mode == FileMode::Truncate) && !exists)) {
        Fail(exists ? "The file already exists" : "Could not find the file", path);
    }
    if (!writes && mode != FileMode::Open && mode != FileMode::OpenOrCreate) {
        Fail("The mode needs write access", path);
    }
    if (mode == FileMode::Append) {
        return reads ? "a+b" : "ab";
    }
    const bool replaces =
        mode == FileMode::Create || mode == FileMode::CreateNew || mode == FileMode::Truncate;
    if (replaces || (!exists && mode == FileMode::OpenOrCreate)) {
        return reads ? "w+b" : "wb";
    }
    return writes ? "r+b" : "rb";
}

} // namespace

FileStream::FileStream(const std::string& path, FileMode mode, FileAccess access)
    : _path(path), _access(access) {
    _file = std::fopen(path.c_str(), ModeText(path, mode, access));
    if (!_file) {
        FailWithReason("Could not open the file", path);
    }
}

FileStream::~FileStream() {
    if (_file) {
        std::fclose(_file);
    }
}

std::FILE* FileStream::Open() const {
    if (!_file) {
        Fail("The file is closed", _path);
    }
    return _file;
}

std::int64_t FileStream::Length() const {
    std::FILE* file = Open();
    std::fflush(file);
    return static_cast<std::int64_t>(std::filesystem::file_size(_path));
}

std::int64_t FileStream::Position() const {
    return ftello(Open());
}

void FileStream::SetPosition(std::int64_t position) {
    if (position < 0) {
        Fail("Could not seek in the file before its start", _path);
    }
    if (fseeko(Open(), position, SEEK_SET) != 0) {
        FailWithReason("Could not seek in the file", _path);
    }
}

void FileStream::Write(const Engine::Bytes& bytes) {
    Write(Engine::ByteView(bytes));
}

void FileStream::SetLength(std::int64_t length) {
    std::FILE* file = Open();
    if (length < 0) {
        Fail("Could not set a negative length of the file", _path);
    }
    if (std::fflush(file) != 0 || ftruncate(fileno(file), length) != 0) {
        FailWithReason("Could not set the length of the file", _path);
    }
}

void FileStream::Write(Engine::ByteView bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), Open()) != bytes.size()) {
        FailWithReason("Could not write the file", _path);
    }
}

int FileStream::Read(std::uint8_t* buffer, int offset, int count) {
    const std::size_t read =
        std::fread(buffer + offset, 1, static_cast<std::size_t>(std::max(count, 0)), Open());
    if (read < static_cast<std::size_t>(std::max(count, 0)) && std::ferror(_file)) {
        FailWithReason("Could not read the file", _path);
    }
    return static_cast<int>(read);
}

Engine::Bytes FileStream::Read(int count) {
    // The buffer grows with what is read, so that a large count asks no memory that the file cannot fill.
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    std::FILE* file = Open();
    Engine::Bytes bytes;
    while (bytes.size() < wanted) {
        const std::size_t start = bytes.size();
        const std::size_t step = std::min(ReadChunk, wanted - start);
        bytes.resize(start + step);
        const std::size_t read = std::fread(bytes.data() + start, 1, step, file);
        bytes.resize(start + read);
        if (read < step) {
            if (std::ferror(file)) {
                FailWithReason("Could not read the file", _path);
            }
            break;
        }
    }
    return bytes;
}

void FileStream::Flush() {
    if (std::fflush(Open()) != 0) {
        FailWithReason("Could not write the file", _path);
    }
}

void FileStream::Close() {
    if (!_file) {
        return;
    }
    const int outcome = std::fclose(_file);
    _file = nullptr;
    if (outcome != 0) {
        FailWithReason("Could not write the file", _path);
    }
}

void BinaryWriter::Write(int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    _stream->Write({static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                    static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)});
}

void BinaryWriter::Write(const std::string& value) {
    Engine::Bytes field;
    for (auto length = static_cast<std::uint32_t>(value.size());; length >>= 7) {
        const auto group = static_cast<std::uint8_t>(length & 0x7F);
        if (length < 0x80) {
            field.push_back(group);
            break;
        }
        field.push_back(group | 0x80);
    }
    field.insert(field.end(), value.begin(), value.end());
    _stream->Write(field);
}

Engine::Bytes BinaryReader::ReadExactly(int count) {
    Engine::Bytes bytes = _stream->Read(count);
    if (static_cast<int>(bytes.size()) != count) {
        throw Engine::IoError("Unable to read beyond the end of the stream.");
    }
    return bytes;
}

int BinaryReader::ReadInt32() {
    const Engine::Bytes bytes = ReadExactly(4);
    return static_cast<int>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                            static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::string BinaryReader::ReadString() {
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
        if (group == MaxLengthGroups) {
            throw Engine::FormatError("The length of a text is too long.");
        }
        const std::uint8_t byte = ReadExactly(1)[0];
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    // A damaged length must not make it allocate what the file does not hold.
    if (length >
        static_cast<std::uint64_t>(std::max<std::int64_t>(_stream->Length() - _stream->Position(), 0))) {
        throw Engine::IoError("Unable to read beyond the end of the stream.");
    }
    const Engine::Bytes bytes = ReadExactly(static_cast<int>(length));
    return std::string(Engine::AsText(bytes));
}

} // namespace ZqFrame
