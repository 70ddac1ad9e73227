#pragma once

#include "reflect/markers.h"

#include <cstdint>

namespace ZqFrame {

/// Unix time from the UTC clock. Any thread may call it.
class ZQ_CLASS TimeHelper {
public:
    /// Whole milliseconds.
    static std::int64_t ClientNow();
    static std::int64_t ClientNowSeconds();
    static std::int64_t Now() { return ClientNow(); }
};

} // namespace ZqFrame
