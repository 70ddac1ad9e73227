#include "lua_host/vm/u_lua_manager.h"
#include "sample/sample_game.h"
#include "support/trace_watch.h"

namespace Testing {
namespace {

TEST_F(SampleGameTest, ThrowsAtTheTableNeverMakeTheCompilerGiveUpInTheBinding) {
    ASSERT_TRUE(RunUntilTheTable());
    // The first throws bind the classes that a throw uses, and each binding starts the lookups afresh: the
    // search for a name through the bases runs once a binding, and then never in play.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Throw()) << round;
        RunFrames(20);
    }
    TraceWatch watch(LuaFramework::ULuaManager::instance()->GetState());
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Throw()) << "after " << round;
        RunFrames(20);
    }
    EXPECT_THAT(watch.Stop({"classes", "leaf calls"}), testing::IsEmpty());
}

} // namespace
} // namespace Testing
