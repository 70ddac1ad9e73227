/*
 * Runs the math_cases script cases, found in tests/actions/scripts, through the shared script
 * fixture.
 */
#include "script_interop/script_test.h"

namespace Testing {
namespace {

class MathScriptTest : public ScriptTest {
protected:
    MathScriptTest() : ScriptTest({"tests/actions/scripts"}) {}
};

TEST_F(MathScriptTest, ScriptsReachTheMathTypesAndTheirByReferenceForms) {
    RunCases("math_cases");
}

} // namespace
} // namespace Testing
