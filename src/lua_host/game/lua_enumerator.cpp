#include "lua_host/game/lua_enumerator.h"

#include "core/log/log.h"
#include "lua/lua_exception.h"
#include "lua_host/vm/u_lua_manager.h"
#include "scene/routine.h"

namespace ZqLua {
namespace {

using Engine::LuaFunction;
using Engine::Ref;
using Engine::Value;

/// The Lua functions that run a wrapped function, taken from the VM of the day.
struct CoroutineFunctions {
    Ref<LuaFunction> resume;
    Ref<LuaFunction> create;
    Ref<LuaFunction> status;
    Ref<LuaFunction> error;
};

CoroutineFunctions& Cached() {
    static CoroutineFunctions cached;
    return cached;
}

const CoroutineFunctions& CheckFunctions() {
    CoroutineFunctions& cached = Cached();
    const Ref<LuaFramework::ULuaManager> host = LuaFramework::ULuaManager::instance();
    if (!cached.resume || !cached.resume->IsAlive() || !host->CheckLuaStateValid(cached.resume->State())) {
        Engine::LuaState& state = host->GetState();
        cached.resume = state.GetGlobal("coroutine.resume").AsObject<LuaFunction>();
        cached.create = state.GetGlobal("coroutine.create").AsObject<LuaFunction>();
        cached.status = state.GetGlobal("coroutine.status").AsObject<LuaFunction>();
        cached.error = state.GetGlobal("error").AsObject<LuaFunction>();
    }
    return cached;
}

/// Gives the thread back however the routine ends.
struct ThreadHold {
    Ref<Engine::LuaRef> thread;

    ~ThreadHold() {
        if (thread) {
            thread->Dispose();
        }
    }
};

Value At(const std::vector<Value>& values, std::size_t index) {
    return index < values.size() ? values[index] : Value();
}

/// Raises the failure of a resume through Lua's own `error`, so that it carries Lua's message.
[[noreturn]] void RaiseResumeError(const CoroutineFunctions& functions, const Value& message,
                                   const std::string& fallback) {
    functions.error->Invoke({message});
    throw Engine::LuaException(fallback);
}

bool IsDead(const CoroutineFunctions& functions, const Value& thread) {
    const std::vector<Value> status = functions.status->Invoke({thread});
    return At(status, 0).IsString() && At(status, 0).AsString() == "dead";
}

} // namespace

const Ref<LuaEnumerator>& LuaEnumerator::YieldFinished() {
    static const Ref<LuaEnumerator> finished = Engine::New<LuaEnumerator>("YieldFinished");
    return finished;
}

Engine::Steps LuaEnumerator::Wrap(Ref<LuaFunction> threadFunc, std::string) {
    const CoroutineFunctions functions = CheckFunctions();
    const Value thread = At(functions.create->Invoke({Value(threadFunc)}), 0);
    const ThreadHold hold{thread.AsObject<Engine::LuaRef>()};
    for (bool isFirst = true;; isFirst = false) {
        if (!isFirst && !hold.thread->IsAlive()) {
            ZqFrame::Log::ColorInfo("LuaEnumerator Wrap (BeginPCall) is break. Because the LuaState is null!",
                                    ZqFrame::LogColor::Red);
            co_return;
        }
        const std::vector<Value> results = functions.resume->Invoke({thread});
        if (!At(results, 0).IsBool() || !At(results, 0).AsBool()) {
            const Value message = At(results, 1);
            RaiseResumeError(functions, message,
                             isFirst ? message.ToString() : "resume error:" + message.ToString());
        }
        const Value yielded = At(results, 1);
        if (yielded.AsObject<LuaEnumerator>() == YieldFinished()) {
            co_return;
        }
        if (!hold.thread->IsAlive()) {
            ZqFrame::Log::ColorInfo("LuaEnumerator Wrap (current) is break. Because the LuaState is null!",
                                    ZqFrame::LogColor::Red);
            co_return;
        }
        // A function that has returned hands on what it returned, and its routine ends after that.
        const bool hasReturned = IsDead(functions, thread);
        co_yield yielded;
        if (hasReturned) {
            co_return;
        }
    }
}

Engine::Steps LuaEnumerator::AppendCallback(Ref<Engine::Enumerator> routine, Engine::Action action) {
    co_yield routine;
    action.CallIfSet();
}

void LuaEnumerator::Execute(const Ref<Engine::Enumerator>& routine) {
    if (!routine) {
        return;
    }
    std::vector<Ref<Engine::Enumerator>> running{routine};
    while (!running.empty()) {
        const Ref<Engine::Enumerator> top = running.back();
        if (!top->MoveNext()) {
            running.pop_back();
            continue;
        }
        if (Ref<Engine::Enumerator> nested = top->Current().AsObject<Engine::Enumerator>()) {
            if (running.size() >= Engine::MaxRoutineNesting) {
                throw Engine::InvalidOperationError(Engine::RoutinesTooDeep);
            }
            running.push_back(std::move(nested));
        }
    }
}

void LuaEnumerator::Clear() {
    Cached() = {};
}

} // namespace ZqLua
