#pragma once

#include "runtime/bytes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

struct zip;

namespace Engine {

/// A zip file held in memory, which any thread may read. What is damaged throws `FormatError`.
class ZipArchive {
public:
    explicit ZipArchive(Bytes content);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    const std::vector<std::string>& EntryNames() const { return _names; }
    Bytes Read(std::size_t entry) const;

    /// Whether the bytes begin as a zip file does, with a local entry or, for an empty one, its end record.
    static bool IsZip(const Bytes& content);

    /// The same entries always give the same bytes.
    static Bytes Write(const std::map<std::string, Bytes>& entries);

private:
    Bytes _content;
    zip* _zip = nullptr;
    std::vector<std::string> _names;
    mutable std::mutex _mutex;
};

} // namespace Engine
