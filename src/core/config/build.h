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

    /// The version facts of the version files, meaningful once they have been read at start-up.
    ZQ_PROPERTY static std::string packageVersionName();
    ZQ_PROPERTY static int packageVersionCode();
    ZQ_PROPERTY static std::string resourceVersionName();
    ZQ_PROPERTY static int resourceVersionCode();
    ZQ_PROPERTY static std::string assemblyVersionName();
    ZQ_PROPERTY static int assemblyVersionCode();
    /// "APPLE" on iOS, else the channel of the version files.
    ZQ_PROPERTY static std::string currentChannelType();
};

} // namespace ZqFrame
