/*
 * Runs the vector_cases script cases, found in tests/actions/scripts, through the shared script
 * fixture.
 */
#include "script_interop/script_test.h"

namespace Testing {
namespace {

class VectorsScriptTest : public ScriptTest {
protected:
    VectorsScriptTest() : ScriptTest({"tests/actions/scripts"}) {}
};

TEST_F(VectorsScriptTest, ScriptsReachTheByReferenceFormsOfTheMathTypes) {
    RunCases("vector_cases");
}

} // namespace
} // namespace Testing
