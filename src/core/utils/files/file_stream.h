#pragma once

#include "reflect/markers.h"
#include "runtime/bytes.h"
#include "runtime/ref.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace ZqFrame {

/// How a file is opened, as the platform's file streams name it.
enum class ZQ_ENUM FileMode {
    CreateNew = 1,
    Create = 2,
    Open = 3,
    OpenOrCreate = 4,
    Truncate = 5,
    Append = 6
};
enum class ZQ_ENUM FileAccess { Read = 1, Write = 2, ReadWrite = 3 };

/// An open file. Failures throw `IoError`; so does any use once it is closed.
class ZQ_CLASS FileStream : public Engine::Object {
public:
    FileStream(const std::string& path, FileMode mode, FileAccess access);
    ~FileStream() override;

    ZQ_PROPERTY std::int64_t Length() const;
    ZQ_PROPERTY std::int64_t Position() const;
    ZQ_PROPERTY void SetPosition(std::int64_t position);
    ZQ_PROPERTY bool IsClosed() const { return !_file; }
    ZQ_PROPERTY bool CanRead() const { return _file && _access != FileAccess::Write; }
    ZQ_PROPERTY bool CanWrite() const { return _file && _access != FileAccess::Read; }
    /// Cuts the file or extends it with zeros; the position stays.
    void SetLength(std::int64_t length);

    void Write(const Engine::Bytes& bytes);
    ZQ_NATIVE void Write(Engine::ByteView bytes);
    /// Up to `count` bytes; fewer only at the end.
    Engine::Bytes Read(int count);
    /// Up to `count` bytes into the buffer at `offset`, and the count read; fewer only at the end.
    ZQ_NATIVE int Read(std::uint8_t* buffer, int offset, int count);
    void Flush();
    /// Closing twice does nothing.
    void Close();

private:
    std::FILE* Open() const;

    std::string _path;
    FileAccess _access;
    std::FILE* _file = nullptr;
};

/// Writes little-endian integers and texts with a 7-bit length prefix.
class ZQ_CLASS BinaryWriter : public Engine::Object {
public:
    explicit BinaryWriter(Engine::Ref<FileStream> stream) : _stream(std::move(stream)) {}

    void Write(int value);
    /// The length of its UTF-8 form in 7-bit groups, the lowest first, then the bytes.
    void Write(const std::string& value);
    void Close() { _stream->Close(); }

private:
    Engine::Ref<FileStream> _stream;
};

/// Reads what `BinaryWriter` writes. A field that the file does not hold whole throws `IoError`.
class ZQ_CLASS BinaryReader : public Engine::Object {
public:
    explicit BinaryReader(Engine::Ref<FileStream> stream) : _stream(std::move(stream)) {}

    int ReadInt32();
    std::string ReadString();
    void Close() { _stream->Close(); }

private:
    Engine::Bytes ReadExactly(int count);

    Engine::Ref<FileStream> _stream;
};

} // namespace ZqFrame
