#pragma once

#include "actions/base/cc_action.h"
#include "lua/lua_handles.h"

#include <string>

namespace ZqAction {

/// An interval action whose behaviour is an instance of a Lua class. It lasts for ever unless the script sets
/// its duration or elapsed time. A class, constructor or instance that is missing is logged and leaves an
/// inert action of duration 0. It gives its script handles back when stopped, and is not to be started again.
class ZQ_CLASS CCActionIntervalLua : public CCActionInterval {
public:
    CCActionIntervalLua(const std::string& className, const Engine::Ref<Engine::LuaTable>& args);

    void SetDuration(float duration) { CCFiniteTimeAction::SetDuration(duration); }
    void SetElapsed(float elapsed) { m_elapsed = elapsed; }

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    void Update(float time) override;

private:
    /// Makes the script instance, or logs why there is none.
    void CreateInstance(const std::string& className, const Engine::Ref<Engine::LuaTable>& args);
    void ReleaseScript();

    Engine::Ref<Engine::LuaFunction> InitWithDurationFunction;
    Engine::Ref<Engine::LuaFunction> UpdateFunction;
    Engine::Ref<Engine::LuaFunction> StopFunction;
    Engine::Ref<Engine::LuaFunction> StartWithTargetFunction;
    Engine::Ref<Engine::LuaTable> luaInstance;
};

} // namespace ZqAction
