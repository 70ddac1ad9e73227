#include "lua_host/helpers/game_object_utils.h"
#include "lua_host/helpers/lua_animator_utils.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;
using LuaFramework::ColorUtils;

class ObjectHelpersTest : public ScriptTest {
protected:
    ObjectHelpersTest() : ScriptTest({"tests/lua_host/scripts"}) {}
};

TEST_F(ObjectHelpersTest, ScriptsFindAndArrangeObjects) {
    RunCases("object_helpers_cases");
}

TEST_F(ObjectHelpersTest, TextsAreCutAndFilteredForDisplay) {
    RunCases("text_helper_cases");
}

TEST_F(ObjectHelpersTest, DestroyListenersRunWhatScriptsBound) {
    RunCases("destroy_listener_cases");
}

TEST_F(ObjectHelpersTest, WaitingForAClipThatDoesNotPlayEndsAtOnce) {
    const Ref<Animation> animation = Spawn<Animation>("Still");
    bool over = false;
    ZqLua::LuaAnimatorUtils::WaitAnimationOver(Spawn<ScriptBehaviour>("Waiter"), animation, "Roll",
                                               [&] { over = true; });
    EXPECT_TRUE(over);
}

TEST_F(ObjectHelpersTest, ColoursComeFromPackedNumbersAndHexadecimalText) {
    EXPECT_EQ(ColorUtils::colorFromRGBA(0xff000080), Color(1, 0, 0, 128.0f / 255));
    EXPECT_EQ(ColorUtils::colorFromRGBA(-1), Color(1, 1, 1, 1));
    EXPECT_EQ(ColorUtils::colorFromStringRGBA(" 00ff00 "), Color(0, 1, 0, 1));
    EXPECT_EQ(ColorUtils::colorFromStringRGBA("80ff0000"), Color(1, 0, 0, 1));
    EXPECT_THROW(ColorUtils::colorFromStringRGBA("#00ff00"), FormatError);
}

} // namespace
} // namespace Testing
