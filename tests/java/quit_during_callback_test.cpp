/*
 * Checks that a process can quit with code zero while a pool of four Java threads still has Lua
 * calls to make. The child body queues 2000 tasks and quits once one has run. The test starts its
 * own executable again with that body named in the environment, then judges the exit code and
 * output.
 */
#include "host/application.h"
#include "lua/lua_state.h"
#include "script_interop/script_test.h"
#include "support/child_body.h"

#include <cstdlib>

namespace Testing {
namespace {

using namespace Engine;

/// Java threads call a Lua function over and over while the process quits; the test below runs it in a
/// process of its own.
PELINDRA_CHILD_BODY(ScriptTest, QuitWhileJavaCallsIn) {
    lua->DoString(R"lua(
        local Invoker = ZqLua.LuaJavaInvoker
        ran = 0
        local task = ZqLua.LuaJavaProxy.New("java.lang.Runnable", function() ran = ran + 1 end)
        local executors = Engine.JavaObject.ForClass("java.util.concurrent.Executors")
        local pool = Invoker.LuaCallStatic(executors, "JavaObject", "newFixedThreadPool", {ZqLua.TypedNumber.New(0, 4)})
        for _ = 1, 2000 do
            Invoker.LuaCall(pool, "JavaObject", "submit", {task})
        end
    )lua");
    // The quit has to fall between the first call and the last: this wait secures the start, the
    // check after the frames the end.
    ASSERT_TRUE(RunUntil([&] { return Evaluate("ran").AsNumber() > 0; }));
    Application::Quit(0);
    RunFrames();
    EXPECT_LT(Evaluate("ran").AsNumber(), 2000) << "the calls were over before the quit";
}

using QuitDuringJavaCallback = EngineTest;

TEST_F(QuitDuringJavaCallback, QuittingWhileJavaThreadsCallLuaEndsWithCodeZeroAndNoReport) {
    // Error output is merged into the captured text, where the checks below look for sanitizer
    // reports.
    const CommandResult run = RunCommand("env " + ChildBodies::Naming("QuitWhileJavaCallsIn") + " " +
                                         std::filesystem::read_symlink("/proc/self/exe").string() + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The exit code alone would not show that the named body ran; the summary line does.
    EXPECT_THAT(run.output, testing::HasSubstr("[  PASSED  ] 1 test"));
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("Sanitizer")));
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("runtime error")));
}

} // namespace
} // namespace Testing
