#pragma once

#include "reflect/markers.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZqFrame {

/// The free space that the device reports for downloads. The desktop answers from its file system; a test
/// can set the figure, as it sets the other device facts.
class ZQ_CLASS NativeStorage {
public:
    /// Bytes free to this user in the file system of the folder; 0 when it cannot be asked.
    static std::int64_t GetAvailableSize(const std::string& folder);
    /// None returns to what the file system says.
    ZQ_NATIVE static void SetReportedAvailableSize(std::optional<std::int64_t> bytes);
};

} // namespace ZqFrame
