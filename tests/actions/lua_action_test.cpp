/*
 * Runs interval actions whose behaviour is written as Lua classes, found by name in the script
 * folders given to the fixture. Boot has to succeed before a script is evaluated or such an action
 * is built. The tests read script globals, the object's position and the log to see what the
 * script did.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "actions/nodes/cc_node.h"
#include "core/log/diagnostic.h"
#include "lua_host/actions/cc_action_interval_lua.h"
#include "lua_host/lua_host_test.h"
#include "support/folders.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;
using testing::HasSubstr;

class LuaActionTest : public LuaHostTest {
protected:
    LuaActionTest() : LuaHostTest({"tests/lua_host/boot", "tests/actions/scripts"}) {}
};

TEST_F(LuaActionTest, AScriptClassActsAsAnIntervalAction) {
    ASSERT_TRUE(Boot());
    Spawn<ZqActionBehaviour>("Driver");
    const Ref<SceneObject> object = New<SceneObject>("Dice");
    const Ref<CCNode> node = New<CCNode>();
    node->CombineGameObject(object);
    const Ref<LuaTable> args = Evaluate("{ distance = 30 }").AsObject<LuaTable>();
    const Ref<CCActionIntervalLua> sway = New<CCActionIntervalLua>("Sway", args);
    // The script recorded this duration while the action was being built; afterwards the action
    // reports 0.5.
    EXPECT_EQ(Evaluate("InitialDuration").AsNumber(), 2147483648.0);
    EXPECT_EQ(sway->Duration(), 0.5f);

    node->RunAction(sway);
    RunFrames(20);
    EXPECT_EQ(object->transform().LocalPosition().x, 30);
    EXPECT_EQ(Evaluate("SwayStops").AsNumber(), 1);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
    // A copy does not come back as a scripted action, so the original has to be run itself.
    EXPECT_FALSE(sway->Copy().As<CCActionIntervalLua>());
}

TEST_F(LuaActionTest, AMissingClassOrConstructorLeavesAnInertAction) {
    ASSERT_TRUE(Boot());
    // A class that cannot be used causes a log line, not an exception, and the action stays
    // usable.
    const Ref<CCActionIntervalLua> notAClass = New<CCActionIntervalLua>("NotAClass", nullptr);
    const Ref<CCActionIntervalLua> noConstructor = New<CCActionIntervalLua>("NoConstructor", nullptr);
    const Ref<CCActionIntervalLua> unnamed = New<CCActionIntervalLua>("", nullptr);
    EXPECT_EQ(notAClass->Duration(), 0);
    EXPECT_EQ(unnamed->Duration(), 0);
    const std::string log = ReadFile(ZqFrame::Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr("lua class[NotAClass] not find!"));
    EXPECT_THAT(log, HasSubstr("lua class[NoConstructor] no Instance function!"));

    const Ref<CCNode> node = New<CCNode>();
    noConstructor->StartWithTarget(node);
    // The first Step only begins the timing; the second must finish the action even though no
    // script object stands behind it.
    noConstructor->Step(0);
    noConstructor->Step(0.1f);
    EXPECT_TRUE(noConstructor->IsDone());
}

} // namespace
} // namespace Testing
