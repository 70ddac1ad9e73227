#pragma once

#include "runtime/bytes.h"
#include "runtime/date_time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZqFrame {

/// Writes a standard zip archive entry by entry, into a file or into memory, so that the bytes written so far
/// are known at every step. Entries are deflated at the level given, or stored at level 0.
class ZipWriter {
public:
    /// Replaces the file. Throws `IoError` when it cannot be made.
    static ZipWriter ToFile(const std::string& path);
    static ZipWriter ToMemory();

    ZipWriter(ZipWriter&&) noexcept;
    ~ZipWriter();

    /// `time` is the local time that the entry records; names not in ASCII are marked as UTF-8.
    void AddEntry(const std::string& name, Engine::ByteView data, Engine::DateTime time, int level);

    /// The compressed bytes written so far.
    std::int64_t BytesWritten() const { return _written; }

    /// Writes the directory and closes a file. Nothing may be added afterwards.
    void Finish();

    /// The archive written into memory, once finished.
    const Engine::Bytes& Content() const { return _memory; }

private:
    struct Entry {
        std::string name;
        std::uint32_t crc;
        std::uint32_t compressedSize;
        std::uint32_t size;
        std::uint16_t method;
        std::uint16_t time;
        std::uint16_t date;
        std::uint32_t offset;
    };
    struct File;

    explicit ZipWriter(std::unique_ptr<File> file);
    void Put(Engine::ByteView bytes);

    std::unique_ptr<File> _file;
    Engine::Bytes _memory;
    std::vector<Entry> _entries;
    std::int64_t _written = 0;
    bool _isFinished = false;
};

} // namespace ZqFrame
