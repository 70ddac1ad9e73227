#pragma once

#include "java/java_proxy.h"
#include "lua/lua_handles.h"

namespace ZqLua {

/// A Java interface implemented by one Lua function, which gets the method's name and then its arguments
/// and answers a Java object or nil.
///
/// Java may call from any thread. A call on the main thread runs at once; one from another thread is
/// posted to the main thread and waited for up to `WaitSeconds`, after which it is dropped, logged, and
/// Java gets null (or zero).
class ZQ_CLASS LuaJavaProxy : public Engine::JavaProxy {
public:
    static constexpr int WaitSeconds = 5;

    Engine::Ref<Engine::LuaFunction> invokFunc;

    LuaJavaProxy(std::string javaInterface, Engine::Ref<Engine::LuaFunction> invokFunc);

    ZQ_NATIVE Engine::Ref<Engine::JavaObject>
    Invoke(const std::string& methodName, const std::vector<Engine::Ref<Engine::JavaObject>>& args) override;

private:
    Engine::Ref<Engine::JavaObject> CallLua(const std::string& methodName,
                                            const std::vector<Engine::Ref<Engine::JavaObject>>& args) const;
};

} // namespace ZqLua
