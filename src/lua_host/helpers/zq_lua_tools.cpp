/*
 * Prints and compares Lua function handles by their reference numbers, since separate handle
 * objects can stand for one function.
 */
#include "lua_host/helpers/zq_lua_tools.h"

namespace ZqLua {

using namespace Engine;

std::string ZqLuaTools::DebugRef(const Ref<Object>& obj) {
    const Ref<LuaFunction> function = obj.As<LuaFunction>();
    if (!function) {
        throw InvalidCastError("DebugRef needs a Lua function.");
    }
    return std::to_string(function->Reference());
}

bool ZqLuaTools::EqualsLuaFunction(const Value& a, const Value& b) {
    const Ref<LuaFunction> first = a.AsObject<LuaFunction>();
    const Ref<LuaFunction> second = b.AsObject<LuaFunction>();
    // A reference below 1 never counts as equal, not even to itself, and neither does a value that
    // holds no function.
    return first && second && first->Reference() >= 1 && first->Reference() == second->Reference();
}

} // namespace ZqLua
