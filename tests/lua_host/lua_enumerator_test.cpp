/*
 * Runs Lua functions as engine routines and checks how many frames they take, how they end and
 * where their errors go. A function is built from source in the host's VM, wrapped with
 * LuaEnumerator::Wrap, and stepped by the runner frame by frame or by hand with MoveNext. Execute
 * takes the other path and drives a routine to its end within the call. The fixture boots the host
 * first, because the functions need a running VM.
 */
#include "lua/lua_exception.h"
#include "lua_host/game/lua_enumerator.h"
#include "lua_host/lua_host_test.h"
#include "scene/routine.h"
#include "scene/time.h"

namespace Testing {
namespace {

using namespace Engine;
using ZqLua::LuaEnumerator;

class LuaEnumeratorTest : public LuaHostTest {
protected:
    LuaEnumeratorTest() { EXPECT_TRUE(Boot()); }

    Ref<LuaFunction> Function(const std::string& source) {
        return host->GetState().DoString("return " + source).at(0).AsObject<LuaFunction>();
    }

    /// Runs the wrapped function on the runner and counts the frames until its routine is done.
    int FramesToRun(const std::string& source) {
        const RoutineHandle routine = runner->StartRoutine(LuaEnumerator::Wrap(Function(source), "test"));
        int frames = 0;
        // The cap of 100 turns a routine that does not end into a wrong count instead of a hanging
        // test.
        while (!routine->IsDone() && frames < 100) {
            RunFrames();
            ++frames;
        }
        return frames;
    }
};

TEST_F(LuaEnumeratorTest, AWrappedFunctionRunsAStepAYieldUntilItEnds) {
    // StartRoutine takes the first step itself: in the first case the start reaches yield 1,
    // frames 1 and 2 the next two, and frame 3 YieldFinished, which gives 3. A plain return costs
    // one step more, so the half-second wait of 15 frames at about 0.033 s ends in frame 16.
    const std::pair<std::string, int> cases[] = {
        {"function() for i = 1, 3 do coroutine.yield(nil) end "
         "coroutine.yield(ZqLua.LuaEnumerator.YieldFinished) "
         "end",
         3},
        {"function() coroutine.yield(nil) return ZqLua.LuaEnumerator.YieldFinished end", 1},
        // A function that returns hands on what it returned as its last step.
        {"function() coroutine.yield(nil) end", 2},
        {"function() coroutine.yield(Engine.WaitSeconds.New(0.5)) end", 16},
    };
    for (const auto& [source, frames] : cases) {
        EXPECT_EQ(FramesToRun(source), frames) << source;
    }
    EXPECT_EQ(LuaEnumerator::YieldFinished()->ToString(), "YieldFinished");
}

TEST_F(LuaEnumeratorTest, AnErrorInTheFunctionEndsItsRoutineWithTheError) {
    EXPECT_EQ(FramesToRun("function() coroutine.yield(nil) error('the dice fell off') end"), 1);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("the dice fell off")));

    // Stepped by hand, there is no runner to collect the error, so it reaches the caller as an
    // exception.
    const Steps first = LuaEnumerator::Wrap(Function("function() error('at once') end"), "test");
    EXPECT_THROW(first->MoveNext(), LuaException);
}

TEST_F(LuaEnumeratorTest, ARoutineWhoseVmClosedEndsAtItsNextStep) {
    const Steps routine =
        LuaEnumerator::Wrap(Function("function() while true do coroutine.yield(nil) end end"), "test");
    EXPECT_TRUE(routine->MoveNext());
    LuaFramework::ULuaManager::Clear();
    EXPECT_FALSE(routine->MoveNext());
}

// A chain of routines inside one another: level 2 yields level 1, which yields level 0, which ends
// without yielding.
Steps NestedDeep(int levels) {
    if (levels > 0) {
        co_yield NestedDeep(levels - 1);
    }
}

TEST_F(LuaEnumeratorTest, ExecuteRefusesRoutinesNestedDeeperThanTheEnginesRunnerTakes) {
    LuaEnumerator::Execute(NestedDeep(900));
    EXPECT_THROW(LuaEnumerator::Execute(NestedDeep(200'000)), InvalidOperationError);
}

TEST_F(LuaEnumeratorTest, ExecuteRunsNestedRoutinesFirstAndAppendCallbackCallsLast) {
    std::vector<std::string> order;
    const auto inner = [](std::vector<std::string>* trace) -> Steps {
        trace->push_back("inner");
        co_yield NextFrame;
        trace->push_back("inner end");
    };
    // The captured inner lives in the closure and not in the coroutine's frame, so outer has to
    // outlast the Execute call.
    const auto outer = [inner](std::vector<std::string>* trace) -> Steps {
        trace->push_back("outer");
        co_yield inner(trace);
        co_yield WaitSeconds(100);
        trace->push_back("outer end");
    };
    LuaEnumerator::Execute(
        LuaEnumerator::AppendCallback(outer(&order), [&] { order.push_back("callback"); }));
    // The 100-second wait does not hold Execute up, and "outer end" comes after "inner end"
    // because a nested routine is finished before its parent goes on.
    EXPECT_THAT(order, testing::ElementsAre("outer", "inner", "inner end", "outer end", "callback"));
    LuaEnumerator::Execute(nullptr);
}

} // namespace
} // namespace Testing
