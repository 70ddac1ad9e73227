#include "lua/lua_exception.h"

#include "runtime/console.h"
#include "runtime/lifetime.h"

namespace Engine {

Event<void(const std::string&)> LuaException::Made;

LuaException::LuaException(const std::string& message, std::string traceback)
    : Error(message), _traceback(std::move(traceback)) {
    // A listener that fails in Lua would otherwise be told of its own failure without end.
    thread_local bool isTelling = false;
    if (isTelling) {
        return;
    }
    const ScopedValue telling(isTelling, true);
    Guarded([&] { Made(message); });
}

void LuaException::Show(const std::exception& error) {
    if (dynamic_cast<const LuaException*>(&error)) {
        Console::LogException(error);
    }
}

} // namespace Engine
