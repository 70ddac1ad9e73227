#pragma once

#include "reflect/markers.h"

namespace Engine {

/// How a collector runs: not at all, on its own, or only when asked.
enum class ZQ_ENUM GCMode { Disabled, Enabled, Manual };

} // namespace Engine
