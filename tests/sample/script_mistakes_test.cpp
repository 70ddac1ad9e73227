/*
 * Runs Lua that fails on purpose inside the started sample game and then reads the console to see
 * what a script author would be told. An extra script is placed among the game's bundles, required
 * from a chunk, and left to run its callbacks over later frames. The checks then count console
 * lines by their text, so a report that is missing, doubled or tied to the wrong script line
 * fails. A second test opens the framework's own dialog and busy indicator and looks at the
 * warnings raised meanwhile.
 */
#include "host/application.h"
#include "lua/lua_state.h"
#include "lua_host/vm/u_lua_manager.h"
#include "runtime/console.h"
#include "sample/sample_game.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

/// Mistakes that a script makes in each kind of callback that the host runs, once the table is up. Each line
/// number is that of its `error`.
constexpr const char* MistakesScript = R"lua(local Mistakes = {}

function Mistakes.run(object)
    local node = ZqAction.CCNodeRGBA.New()
    node:CombineGameObject(object)
    node:RunAction(ZqAction.CCCallFunc.New(function()
        error("in a CCCallFunc")
    end))
    ZqFrame.HttpRequestService.HttpGetRequest("http://127.0.0.1:1/daily", function(text) end, 0, function(failure)
        error("in an HttpGetRequest callback")
    end)
    ZqFrame.OvaneRoutine.ProcessDelay(ZqLua.LuaGameSystem.Instance, 0.1, function()
        error("in a delayed action")
    end)
    ZqFrame.ZqCallback.CallActionWithTryCatch(function()
        error("through CallActionWithTryCatch")
    end)
    ZqLua.EventCenter.instance:listen("claimed", ZqLua.EventNotifyCallback(function(args)
        error("in an event listener")
    end), Mistakes)
    ZqLua.EventCenter.instance:trigger("claimed", { 1 })
    for _ = 1, 2 do
        Mistakes.parent = object.transform.parent
    end
    Mistakes.name = Runtime.Collections.Hashtable.New().name
    Mistakes.dotCall = select(2, pcall(function() local found = object.transform.Find("Nothing") return found end))
    local dialog = ZqFrame.DialogUtils.ShowConfirmDialog("Claimed", true, function() end, true, false)
    dialog:AddNotifyLoadedCB(function()
        error("in a pop-up's loaded callback")
    end)
end

return Mistakes
)lua";

// The script is handed to the base fixture under the bundle path, which is what lets
// `require('Mistakes')` find it by name.
class ScriptMistakesTest : public SampleGameTest {
protected:
    ScriptMistakesTest() : SampleGameTest({{"bundles/luascript/Mistakes.lua", MistakesScript}}) {}

    static LuaState& Lua() { return LuaFramework::ULuaManager::instance()->GetState(); }

    /// The lines of the console that hold the text.
    std::vector<std::string> Lines(const std::string& text) const {
        std::vector<std::string> found;
        std::ranges::copy_if(messages, std::back_inserter(found),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
        return found;
    }
};

TEST_F(ScriptMistakesTest, EachCallbacksErrorAndEachMisspeltReadIsOnTheConsoleOnceWithItsScriptLine) {
    ASSERT_TRUE(RunUntilTheTable());
    const Ref<SceneObject> object = New<SceneObject>("Claimed");
    // The chunk below is plain text and can't capture a C++ object, so the object reaches it
    // through a global.
    Lua().Globals()->Set("Claimed", object);
    Lua().DoString("require('Mistakes').run(Claimed)", "check");
    // The failed request comes back on a later frame, the delayed action after its time.
    ASSERT_TRUE(RunUntil([&] {
        // Both have to be waited for, since either may come last.
        return !Lines("in an HttpGetRequest callback").empty() && !Lines("in a delayed action").empty();
    }));
    // The wait above doesn't cover the pop-up's loaded callback. The counts below are exact, so a
    // report repeated in these frames would show up too.
    RunFrames(5);

    const struct {
        const char* error;
        int line;
    } cases[] = {
        {"in a CCCallFunc", 7},       {"in an HttpGetRequest callback", 10},
        {"in a delayed action", 13},  {"through CallActionWithTryCatch", 16},
        {"in an event listener", 19}, {"in a pop-up's loaded callback", 29},
    };
    for (const auto& [error, line] : cases) {
        // For the first case this looks for "Mistakes.lua:7: in a CCCallFunc", so the position and
        // the message must stand together on one console line.
        const std::vector<std::string> shown = Lines("Mistakes.lua:" + std::to_string(line) + ": " + error);
        ASSERT_EQ(shown.size(), 1u) << error;
        EXPECT_THAT(shown[0], testing::StartsWith("Engine.LuaException: ")) << error;
    }
    // Six errors must leave six end markers; an extra one would mean an error that no case names.
    EXPECT_EQ(Lines("luaexception end").size(), std::size(cases));

    const std::vector<std::string> parent =
        Lines("Mistakes.lua:23: Engine.Transform has no member 'parent'; did you mean 'Parent'?");
    EXPECT_EQ(parent.size(), 1u) << "read twice on one line, warned of once";
    EXPECT_EQ(Lines("has no member 'name'").size(), 1u);
    // This error never escapes the script: `pcall` catches it and `select(2, ...)` keeps only the
    // message, which is read back from the module's table rather than from the console.
    EXPECT_THAT(
        Lua().DoString("return require('Mistakes').dotCall", "check")[0].AsString(),
        HasSubstr("Mistakes.lua:26: Engine.Transform.Find called with '.': did you mean obj:Find(...)?"));
    // The misspelt reads are not among the errors, so the number stays that of the cases.
    EXPECT_EQ(TakeErrors().size(), std::size(cases));
}

TEST_F(ScriptMistakesTest, TheFrameworksOwnDialogAndBusyIndicatorNeedNoScriptOfTheGame) {
    ASSERT_TRUE(RunUntilTheTable());
    std::vector<std::string> warnings;
    const LogCallback listener = [&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Warning) {
            warnings.push_back(text);
        }
    };
    // The listener has a name so that the same value can be given to `-=` below.
    Console::MessageReceived += listener;
    Lua().DoString(R"lua(
        ZqFrame.DialogUtils.ShowTxtDialogCustom("Claim it?", true, function() end, "Claim", function() end, "Later",
                                                false, true)
        ZqFrame.Waiting.NotifyShow(0, 5)
    )lua",
                   "dialogs.lua");
    ASSERT_TRUE(
        RunUntil([] { return static_cast<bool>(SceneObject::Find("Dialog_Confirm_Cancel_UI(Clone)")); }));
    RunFrames(30);
    Console::MessageReceived -= listener;
    // An empty list passes as well. Together with the next check, the sentence may stand on the
    // console once for this panel, but not as a Warning received while the listener was attached.
    EXPECT_THAT(warnings, testing::Each(testing::Not(HasSubstr("runs without a script behaviour"))));
    EXPECT_EQ(Lines("The panel Dialog_Confirm_Cancel_UI runs without a script behaviour").size(), 1u);
}

} // namespace
} // namespace Testing
