#pragma once

#include "reflect/markers.h"

namespace ZqFrame {

/// Which copy of a bundle is read.
enum class ZQ_ENUM BundleLocation { Auto = 0, Internal = 1, External = 2, Additional = 3 };

} // namespace ZqFrame
