#pragma once

#include "reflect/markers.h"

namespace ZqFrame {

/// The colours of the rich-text helpers of the log.
enum class ZQ_ENUM LogColor { None, Red, Orange, Yellow, Green, Cyan, Blue, Purple, Black, White, Fuchsia };

} // namespace ZqFrame
