#pragma once

#include "runtime/bytes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZqFrame {

/// An open zip archive that is read entry by entry into a folder.
class ZipExtraction {
public:
    /// Throws `IoError` for a missing file and `FormatError` for an archive whose directory cannot be read.
    static ZipExtraction FromFile(const std::string& path, const std::string& password);
    static ZipExtraction FromMemory(const Engine::Bytes& content, const std::string& password);

    ZipExtraction(ZipExtraction&&) noexcept;
    ~ZipExtraction();

    /// Writes each file entry below the folder, through one small buffer, and skips entries whose name would
    /// lead outside it. The first failure is logged and ends the extraction; what was written stays.
    bool ExtractTo(const std::string& outFolder);

    /// The sum of the uncompressed sizes that the directory records for its files.
    std::int64_t ExtractedSize() const;

private:
    struct Archive;
    explicit ZipExtraction(std::unique_ptr<Archive> archive);

    std::unique_ptr<Archive> _archive;
};

} // namespace ZqFrame
