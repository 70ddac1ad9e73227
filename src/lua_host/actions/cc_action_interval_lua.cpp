/*
 * Runs an interval action through an instance of a Lua class. The constructor makes the instance
 * and looks up its four optional hooks once; the overrides then call whichever hooks exist,
 * passing the instance as the first argument. `Stop` gives all the handles back, after which the
 * hooks are skipped.
 */
#include "lua_host/actions/cc_action_interval_lua.h"

#include "actions/nodes/cc_node.h"
#include "core/log/diagnostic.h"
#include "lua_host/vm/u_lua_manager.h"
#include "runtime/lifetime.h"

namespace ZqAction {

using Engine::LuaFunction;
using Engine::LuaTable;
using Engine::Ref;
using Engine::Value;

namespace {

/// Lasts until the script says otherwise.
constexpr float ScriptDuration = 2147483648.0f;

void LogClassError(const std::string& className, const std::string& problem) {
    ZqFrame::Diagnostic::Error("lua class[" + className + "] " + problem, true);
}

} // namespace

CCActionIntervalLua::CCActionIntervalLua(const std::string& className, const Ref<LuaTable>& args) {
    // An empty name leaves the action without a script and logs nothing.
    if (className.empty()) {
        return;
    }
    CreateInstance(className, args);
}

void CCActionIntervalLua::CreateInstance(const std::string& className, const Ref<LuaTable>& args) {
    const Ref<LuaTable> classTable = LuaFramework::ULuaManager::instance()->RequireClass(className);
    if (!classTable) {
        return LogClassError(className, "not find!");
    }
    const Ref<LuaFunction> create = classTable->GetFunction("new");
    if (!create) {
        return LogClassError(className, "no Instance function!");
    }
    {
        // The constructor function is needed for this one call, and its handle is given back even
        // if the call throws.
        const Engine::ScopeExit giveBack([&] { create->Dispose(); });
        // Same as `Class:new(action, args)` in Lua. Passing the action lets the script keep it and
        // call back, for instance to `SetDuration`.
        const std::vector<Value> results = create->Invoke({Value(classTable), Value(this), Value(args)});
        luaInstance = results.empty() ? nullptr : results.front().AsObject<LuaTable>();
    }
    if (!luaInstance) {
        return LogClassError(className, "create instance fail!");
    }
    InitWithDurationFunction = luaInstance->GetFunction("InitWithDuration");
    StartWithTargetFunction = luaInstance->GetFunction("StartWithTarget");
    UpdateFunction = luaInstance->GetFunction("Update");
    StopFunction = luaInstance->GetFunction("Stop");
    // Comes before the script's hook, so that the hook receives the duration and can still replace
    // it.
    InitWithDuration(ScriptDuration);
    if (InitWithDurationFunction) {
        InitWithDurationFunction->Invoke({Value(luaInstance), Value(m_fDuration)});
    }
}

void CCActionIntervalLua::StartWithTarget(const Ref<CCNode>& target) {
    // The base class starts first, so the script's hook runs on an action already started.
    CCActionInterval::StartWithTarget(target);
    if (StartWithTargetFunction) {
        StartWithTargetFunction->Invoke({Value(luaInstance), Value(target)});
    }
}

void CCActionIntervalLua::Update(float time) {
    // The base class is not called: without an `Update` hook nothing happens.
    if (UpdateFunction) {
        UpdateFunction->Invoke({Value(luaInstance), Value(time)});
    }
}

void CCActionIntervalLua::Stop() {
    // The hook has to run before `ReleaseScript`, which disposes both the function and the
    // instance it is called with.
    if (StopFunction) {
        StopFunction->Invoke({Value(luaInstance)});
    }
    ReleaseScript();
    CCActionInterval::Stop();
}

void CCActionIntervalLua::ReleaseScript() {
    // Goes through pointers to the members so that each can be set to null after its disposal. A
    // second call then finds nothing to dispose, and later `Update` calls do nothing.
    for (Ref<LuaFunction>* function :
         {&InitWithDurationFunction, &UpdateFunction, &StopFunction, &StartWithTargetFunction}) {
        if (*function) {
            (*function)->Dispose();
        }
        *function = nullptr;
    }
    if (luaInstance) {
        luaInstance->Dispose();
    }
    luaInstance = nullptr;
}

} // namespace ZqAction
