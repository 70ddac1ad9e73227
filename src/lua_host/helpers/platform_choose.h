#pragma once

#include "reflect/markers.h"

#include <string>

namespace ZqLua::Util {

enum class ZQ_ENUM Platform { Android, IOS, Win32, Editor };

/// The platform that the build is for, fixed when it is built: this one plays the Android build.
class ZQ_CLASS PlatformChoose {
public:
    static Platform OnChooseWhichPlatfrom() { return Platform::Android; }
    static bool IsAndroidPlatform() { return true; }
    static bool IsIOSPlatform() { return false; }
    static bool IsWinPlatform() { return false; }
    static bool IsEditorPlatform() { return false; }
    static std::string WhichPlatform() { return "Android"; }
};

} // namespace ZqLua::Util
