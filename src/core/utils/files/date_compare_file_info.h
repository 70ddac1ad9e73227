#pragma once

#include "reflect/markers.h"

#include <cstdint>
#include <string>

namespace ZqFrame {

/// Orders files and folders by the time they were made. A path that cannot be read counts as the oldest.
class ZQ_CLASS DateCompareFileInfo {
public:
    /// Sorting with it puts the newest first: 1 when `fi1` was made earlier, -1 when later, 0 when at once.
    static int Compare(const std::string& fi1, const std::string& fi2);
    /// Sorting with it puts the oldest first.
    static int CompareAscend(const std::string& fi1, const std::string& fi2) { return Compare(fi2, fi1); }

    /// Nanoseconds since 1970; the file system's birth time where it records one, else the last change.
    static std::int64_t CreationTime(const std::string& path);
};

} // namespace ZqFrame
