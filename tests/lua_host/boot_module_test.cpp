/*
 * Loads the `ZqLuaInit` module into a script test's Lua state and runs one script of cases against
 * it.
 */
#include "script_interop/script_test.h"

namespace Testing {
namespace {

class BootModuleTest : public ScriptTest {
protected:
    BootModuleTest() : ScriptTest({"tests/lua_host/scripts"}) { lua->Require("ZqLuaInit"); }
};

TEST_F(BootModuleTest, ScriptsDeclareClassesAndBehavioursInAFewLines) {
    RunCases("boot_module_cases");
}

} // namespace
} // namespace Testing
