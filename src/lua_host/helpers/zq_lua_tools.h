#pragma once

#include "lua/lua_handles.h"

namespace ZqLua {

/// Value and function-handle tools for scripts.
class ZQ_CLASS ZqLuaTools {
public:
    /// A value type comes back as the script's own copy.
    static Engine::Value CloneValue(const Engine::Value& value) { return value; }
    /// The reference number of a Lua function's handle.
    static std::string DebugRef(const Engine::Ref<Engine::Object>& obj);
    /// Two handles of one live Lua function.
    static bool EqualsLuaFunction(const Engine::Value& a, const Engine::Value& b);
};

} // namespace ZqLua
