#pragma once

#include <lua.hpp>

#include <utility>

/// The guard of leaf members. A leaf member may run inside code that the Lua compiler made, where entering
/// the VM again corrupts it without a word. So each leaf raises a mark on its thread while it runs, and every
/// entry of the host into Lua checks the mark first: a member marked leaf by mistake stops the process with
/// its name on its first call, whichever road the call took.
namespace Engine::Lua {

/// The script name of the leaf member that runs on this thread, or null.
inline constinit thread_local const char* runningLeaf = nullptr;

/// Raises the mark for the life of the scope, and puts back the one it found.
class LeafScope {
public:
    explicit LeafScope(const char* name) : _outer(std::exchange(runningLeaf, name)) {}
    LeafScope(const LeafScope&) = delete;
    LeafScope& operator=(const LeafScope&) = delete;
    ~LeafScope() { runningLeaf = _outer; }

private:
    const char* _outer;
};

/// Writes which leaf member entered Lua to the standard error and aborts.
[[noreturn]] void StopInsideLeaf();

/// What every entry of the host into Lua does first.
inline void CheckNoLeafRuns() {
    if (runningLeaf) [[unlikely]] {
        StopInsideLeaf();
    }
}

/// `lua_call` behind the guard, for the host's calls into Lua that let an error go on as a Lua error.
inline void CallLua(lua_State* lua, int argumentCount, int resultCount) {
    CheckNoLeafRuns();
    lua_call(lua, argumentCount, resultCount);
}

} // namespace Engine::Lua
