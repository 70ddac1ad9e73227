#include "core/log/diagnostic.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using testing::HasSubstr;

class ScriptApiTest : public ScriptTest {};

TEST_F(ScriptApiTest, ScriptsReachTheFrameworkUnderItsOwnNames) {
    RunCases("script_api_cases");
    EXPECT_THAT(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()), HasSubstr("Register lua type cost time: "));
}

} // namespace
} // namespace Testing
