#pragma once

#include "lua/lua_handles.h"

#include <string>
#include <vector>

namespace Engine {
class LuaState;
}

namespace Testing {

/// Notes every trace that LuaJIT's compiler gives up on in a VM, from its making until `Stop`, as
/// "chunk:line: reason". A trace that gives up again and again is how a piece of bytecode gets blacklisted.
class TraceWatch {
public:
    explicit TraceWatch(Engine::LuaState& lua);

    /// The aborts in chunks whose names begin with one of `chunks`, or in any chunk when none is given.
    std::vector<std::string> Stop(const std::vector<std::string>& chunks = {});

private:
    Engine::Ref<Engine::LuaFunction> _stop;
};

} // namespace Testing
