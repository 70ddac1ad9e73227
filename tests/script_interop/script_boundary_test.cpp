#include "script_interop/script_test.h"

namespace Testing {
namespace {

class ScriptBoundaryTest : public ScriptTest {};

TEST_F(ScriptBoundaryTest, WritesReachWhatTheyNameOrAreRefused) {
    RunCases("script_boundary_cases");
    // A sequence-frame animation added without frames says so.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("没有添加序列帧")));
}

} // namespace
} // namespace Testing
