#include "core/system/system_manager.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;
using ZqFrame::SystemManager;

class SystemScriptTest : public ScriptTest {
protected:
    SystemScriptTest() : ScriptTest({}) { Spawn<SystemManager>("System"); }
};

TEST_F(SystemScriptTest, TheMainThreadEventQueuesAndUnqueuesLuaFunctionsAndRefusesAnythingElse) {
    lua->DoString(R"lua(
        ran = ""
        local system = ZqFrame.SystemManager.getInstance()
        local function a() ran = ran .. "a" end
        local function b() ran = ran .. "b" end
        system.TaskInMainThread = system.TaskInMainThread + a
        system.TaskInMainThread = system.TaskInMainThread + b
        system.TaskInMainThread = system.TaskInMainThread + a
        system.TaskInMainThread = system.TaskInMainThread - b
    )lua");
    EXPECT_EQ(Evaluate("ran").AsString(), "") << "Tasks wait for the frame's batch.";
    RunFrames(2);
    EXPECT_EQ(Evaluate("ran").AsString(), "aa");
    EXPECT_EQ(
        ErrorOf("local s = ZqFrame.SystemManager.getInstance() s.TaskInMainThread = function() end"),
        "The event 'ZqFrame.SystemManager.TaskInMainThread' can only appear on the left hand side of += "
        "or -= when used outside of the type 'ZqFrame.SystemManager'");
}

} // namespace
} // namespace Testing
