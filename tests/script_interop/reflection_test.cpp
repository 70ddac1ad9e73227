#include "actions/driver/zq_action_behaviour.h"
#include "core/log/diagnostic.h"
#include "math/vector.h"
#include "script_interop/reflection/reflection_register.h"
#include "script_interop/reflection_probe.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::Contains;
using testing::HasSubstr;

class ReflectionTest : public ScriptTest {};

TEST_F(ReflectionTest, ScriptsUseUnexportedTypesByReflectionAlone) {
    RunCases("reflection_cases");
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("error call:Int32 Narrow(Int16)")));
    const std::string log = ReadFile(ZqFrame::Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr("readFile Exception condition="));
    EXPECT_THAT(log,
                HasSubstr("dynamicCallMember Exception method:Fragile condition=dynamicCallMember Fragile: "
                          "fragile"));
}

TEST_F(ReflectionTest, AFillerThatFailsOrIsMissingLeavesNoScopeOpen) {
    const int depth = lua->Binder().ScopeDepth();
    lua->DoString("zqlua_dynamic_register = function() error('no filling') end");
    EXPECT_THROW(ReflectionRegister::DynamicRegister(*lua, TypeOf<Reflected::Hammer>()), LuaException);
    EXPECT_EQ(lua->Binder().ScopeDepth(), depth);

    lua->DoString("zqlua_dynamic_register = nil");
    ReflectionRegister::DynamicRegister(*lua, TypeOf<Reflected::Outer>());
    EXPECT_EQ(lua->Binder().ScopeDepth(), depth);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("zqlua_dynamic_register is missing")));
}

TEST_F(ReflectionTest, ANestedTypeOpensItsNamespaceAndEnclosingTypes) {
    EXPECT_EQ(ReflectionRegister::GetNestedPath(TypeOf<Reflected::Outer::Inner>()),
              (std::vector<std::string>{"Testing", "Reflected", "Outer"}));
}

TEST_F(ReflectionTest, AScriptMovesAnObjectWithActionsItFoundByReflection) {
    Spawn<ZqAction::ZqActionBehaviour>("Driver");
    RunCases("reflected_actions_cases");
    RunFrames(40);
    EXPECT_EQ(Evaluate("Moved.transform.LocalPosition").As<Vector3>(), Vector3(10, 4, 0));
}

} // namespace
} // namespace Testing
