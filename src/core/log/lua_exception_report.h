#pragma once

#include "reflect/markers.h"
#include "runtime/delegate.h"

#include <string>

namespace LuaFramework {

/// Hears every Lua error that reaches the host, for scripts that report them.
class ZQ_CLASS LuaExceptionReport {
public:
    /// Called with the message of each Lua error raised as a host error.
    static inline Engine::Delegate<void(const std::string&)> LuaExceptionCallback;

    /// Starts listening; once is enough.
    ZQ_NATIVE static void Listen();
};

} // namespace LuaFramework
