/*
 * Checks that Lua code can add and remove its functions on events of C++ objects by writing event
 * = event + f or event - f, and that a plain assignment is refused. Each test runs a chunk that
 * fills Lua globals, sets the events off from C++ or by running frames, and reads the globals
 * back.
 */
#include "assets/service/scene_loader.h"
#include "core/system/system_manager.h"
#include "script_interop/script_test.h"
#include "shell/stages/stage_runner.h"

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
    // The queue goes a, b, a and then loses b, which leaves "aa": adding a function twice keeps
    // both entries.
    EXPECT_EQ(Evaluate("ran").AsString(), "aa");
    EXPECT_EQ(ErrorOf("local s = ZqFrame.SystemManager.getInstance() s.TaskInMainThread = function() end"),
              "chunk:1: The event 'ZqFrame.SystemManager.TaskInMainThread' can only appear on the left hand "
              "side of += "
              "or -= when used outside of the type 'ZqFrame.SystemManager'");
}

TEST_F(SystemScriptTest, TheServicesEventsTakeLuaListenersUnderTheirOwnNames) {
    using ZqFrame::ZqEventArgs;
    const Ref<ZqFrame::SceneLoader> loader = Spawn<ZqFrame::SceneLoader>();
    const Ref<ZqFrame::StageRunner> runner = Spawn<ZqFrame::StageRunner>();
    lua->Globals()->Set("loader", Value(loader));
    lua->Globals()->Set("runner", Value(runner));
    // The listeners are globals, not locals as in the test above, because a later chunk has to
    // name the same function to remove it.
    lua->DoString(R"lua(
        heard = ""
        function loaded(sender, args) heard = heard .. "loaded " .. tostring(args == nil) .. ";" end
        function changed() heard = heard .. "changed;" end
        function progressed() heard = heard .. "progressed;" end
        loader.SceneLoadEndHandler = loader.SceneLoadEndHandler + loaded
        runner.StageChange = runner.StageChange + changed
        runner.CreateStageProgressChange = runner.CreateStageProgressChange + progressed
        runner.CreateStageProgressChange = runner.CreateStageProgressChange + changed
        runner.CreateStageProgressChange = runner.CreateStageProgressChange - progressed
    )lua");
    loader->SceneLoadEndHandler(loader, nullptr);
    runner->StageChange(runner, New<ZqEventArgs>());
    runner->CreateStageProgressChange(runner, New<ZqEventArgs>());
    // The null arguments reach Lua as nil, hence "loaded true". The function changed listens to
    // two events and is heard twice, while progressed was removed before anything was raised.
    EXPECT_EQ(Evaluate("heard").AsString(), "loaded true;changed;changed;");

    lua->DoString("runner.StageChange = runner.StageChange - changed");
    EXPECT_EQ(runner->StageChange.Count(), 0);
    // Removing changed from one event leaves its entry on the other.
    EXPECT_EQ(runner->CreateStageProgressChange.Count(), 1);
    EXPECT_NE(ErrorOf("runner.StageChange = function() end"), "");
}

} // namespace
} // namespace Testing
