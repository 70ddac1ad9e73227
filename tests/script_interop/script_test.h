#pragma once

#include "lua/lua_state.h"
#include "support/engine_test.h"

namespace Testing {

/// A Lua VM whose scripts come from a packed "luascript" bundle: the framework's own from content/base and
/// the test scripts of the given folders. A test script returns a table of cases, each a function, and
/// `RunCases` runs them all and names every one that fails.
class ScriptTest : public EngineTest {
protected:
    explicit ScriptTest(std::vector<std::string> scriptFolders = {"tests/script_interop/scripts"});
    ~ScriptTest() override;

    /// Requires the module and runs each of its cases in a protected call.
    void RunCases(const std::string& module);

    Engine::Value Evaluate(const std::string& expression);
    /// The error of running the code, or empty.
    std::string ErrorOf(const std::string& source);
    /// Closes the VM and starts another on the same scripts, as the game's restart does.
    void RestartVm();

    Engine::Ref<Engine::Bundle> bundle;
    Engine::Ref<Engine::LuaState> lua;

private:
    void StartVm();
};

} // namespace Testing
