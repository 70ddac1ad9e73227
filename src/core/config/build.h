#pragma once

#include "reflect/markers.h"

#include <string>

namespace ZqFrame {

enum class ZQ_ENUM BuildMode { None, Dev, Test, Preview, Release };

/// The build mode, fixed when the system is built. Release changes the storage folder's name, the stack
/// traces of warnings and some debug logging.
class ZQ_CLASS Build {
public:
    ZQ_PROPERTY static BuildMode mode();
    ZQ_PROPERTY static std::string BuildName();
};

} // namespace ZqFrame
