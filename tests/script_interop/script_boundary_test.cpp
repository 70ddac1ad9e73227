#include "script_interop/script_test.h"

namespace Testing {
namespace {

class ScriptBoundaryTest : public ScriptTest {};

TEST_F(ScriptBoundaryTest, WritesReachWhatTheyNameOrAreRefused) {
    RunCases("script_boundary_cases");
}

} // namespace
} // namespace Testing
