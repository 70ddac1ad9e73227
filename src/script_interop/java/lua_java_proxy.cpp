/*
 * Carries a Java interface call into one Lua function and its answer back. `Invoke` picks the way:
 * on the main thread it runs `CallLua` directly, and from another thread it posts the work and
 * waits on a `PostedCall`. Both sides touch that state only under its lock while they share it.
 */
#include "script_interop/java/lua_java_proxy.h"

#include "runtime/console.h"
#include "runtime/main_thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace ZqLua {
namespace {

/// What a Java thread and the main thread share for one posted call.
struct PostedCall {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    Engine::Ref<Engine::JavaObject> result;
    std::string failure;
};

} // namespace

LuaJavaProxy::LuaJavaProxy(std::string javaInterface, Engine::Ref<Engine::LuaFunction> invokFunc)
    : JavaProxy(std::move(javaInterface)), invokFunc(std::move(invokFunc)) {}

Engine::Ref<Engine::JavaObject>
LuaJavaProxy::CallLua(const std::string& methodName,
                      const std::vector<Engine::Ref<Engine::JavaObject>>& args) const {
    Engine::Params<Engine::Value> arguments;
    arguments.push_back(methodName);
    for (const auto& argument : args) {
        arguments.push_back(Engine::Value(argument));
    }
    const std::vector<Engine::Value> results = invokFunc->Invoke(arguments);
    // Only the first result counts: none or nil is Java's null, while another value that is no
    // Java object raises an error.
    if (results.empty() || results[0].IsNil()) {
        return nullptr;
    }
    const auto handle = results[0].AsObject<Engine::JavaObject>();
    if (!handle) {
        throw Engine::InvalidCastError("a Java interface method answered " + results[0].ToString() +
                                       ", not a Java object");
    }
    return handle;
}

Engine::Ref<Engine::JavaObject>
LuaJavaProxy::Invoke(const std::string& methodName,
                     const std::vector<Engine::Ref<Engine::JavaObject>>& args) {
    // Posting from the main thread would make it wait for itself until the time ran out.
    if (Engine::MainThread::IsCurrent()) {
        return CallLua(methodName, args);
    }
    // The Lua function and its handle stay on the main thread; this thread only waits.
    auto call = std::make_shared<PostedCall>();
    // The closure owns copies and counted references, since the waiting caller may have returned
    // before it runs.
    Engine::MainThread::Post([call, self = Engine::Ref<LuaJavaProxy>(this), methodName, args] {
        {
            // Released before Lua runs: `wait_for` must take this lock again to give up in time.
            const std::scoped_lock lock(call->lock);
            if (call->abandoned) {
                return;
            }
        }
        Engine::Ref<Engine::JavaObject> result;
        std::string failure;
        try {
            result = self->CallLua(methodName, args);
        } catch (const std::exception& error) {
            failure = Engine::Describe(error);
        }
        const std::scoped_lock lock(call->lock);
        call->result = std::move(result);
        call->failure = std::move(failure);
        call->finished = true;
        call->done.notify_one();
    });
    std::unique_lock lock(call->lock);
    if (!call->done.wait_for(lock, std::chrono::seconds(WaitSeconds), [&] { return call->finished; })) {
        // Set under the lock, so a task that has not started yet sees it and skips Lua.
        call->abandoned = true;
        Engine::Console::LogError("LuaJavaProxy: " + InterfaceName() + "." + methodName +
                                  " was dropped: the main thread did not take it in time");
        return nullptr;
    }
    if (!call->failure.empty()) {
        throw Engine::JavaError(call->failure);
    }
    return std::move(call->result);
}

} // namespace ZqLua
