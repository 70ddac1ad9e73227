/*
 * Subscribes one handler to `LuaException::Made`, however often `Listen` is called. The callback
 * is looked up at each error, so it may be set after listening has started.
 */
#include "core/log/lua_exception_report.h"

#include "lua/lua_exception.h"
#include "runtime/console.h"

#include <mutex>

namespace LuaFramework {

using namespace Engine;

void LuaExceptionReport::Listen() {
    static std::once_flag once;
    std::call_once(once, [] {
        LuaException::Made += [](const std::string& message) {
            if (LuaExceptionCallback) {
                Console::Log("luaexception " + message);
                LuaExceptionCallback(message);
            }
            Console::Log("luaexception end");
        };
    });
}

} // namespace LuaFramework
