/*
 * Runs Lua scripts that call into a Java VM started with JNI checking. One test runs a script of
 * cases; the other hands a Lua function to a Java executor and pumps frames until it has run.
 * After each test the teardown searches the collected messages for a JNI warning.
 */
#include "java/java_vm.h"
#include "lua/lua_state.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

/// Scripts that call Java, with every JNI call checked.
class LuaJavaTest : public ScriptTest {
protected:
    // A Java VM takes its options when it is created, so this one is added before a test body
    // makes its first Java call.
    LuaJavaTest() : ScriptTest({"tests/java/scripts"}) { JavaVm::AddOption("-Xcheck:jni"); }

    void TearDown() override {
        // A last frame runs before the messages are read, so what it logs is checked too.
        RunFrames(1);
        for (const auto& message : messages) {
            EXPECT_THAT(message, testing::Not(HasSubstr("WARNING"))) << "The JNI check warned.";
        }
    }
};

TEST_F(LuaJavaTest, ScriptsCallTheJdksClasses) {
    RunCases("lua_java_cases");
    // The recorded failures went to the console's error log.
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("noSuchMethod")));
}

TEST_F(LuaJavaTest, ACallFromAJavaThreadRunsOnceOnTheMainThread) {
    lua->DoString(R"lua(
        local Invoker = ZqLua.LuaJavaInvoker
        ran = 0
        local task = ZqLua.LuaJavaProxy.New("java.lang.Runnable", function(method)
            ran = ran + 1
            lastMethod = method
        end)
        local executors = Engine.JavaObject.ForClass("java.util.concurrent.Executors")
        executor = Invoker.LuaCallStatic(executors, "JavaObject", "newSingleThreadExecutor")
        future = Invoker.LuaCall(executor, "JavaObject", "submit", {task})
    )lua");
    ASSERT_TRUE(RunUntil([&] { return Evaluate("ran").AsNumber() == 1; }));
    // The wait ends at the first run; five more frames give a wrongly repeated call time to show
    // up.
    RunFrames(5);
    EXPECT_EQ(Evaluate("ran").AsNumber(), 1);
    EXPECT_EQ(Evaluate("lastMethod").AsString(), "run");
    // Java saw the call finish without an error.
    EXPECT_TRUE(RunUntil([&] {
        return Evaluate("ZqLua.LuaJavaInvoker.LuaCall(future, 'Runtime.Boolean', 'isDone')").AsBool();
    }));
    // A finished Runnable's future gives null, while one that failed throws from `get`.
    EXPECT_TRUE(Evaluate("ZqLua.LuaJavaInvoker.LuaCall(future, 'JavaObject', 'get') == nil").AsBool());
    lua->DoString("ZqLua.LuaJavaInvoker.LuaCall(executor, 'shutdown')");
}

} // namespace
} // namespace Testing
