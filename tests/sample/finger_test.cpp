/*
 * Checks that finger gestures, queued from scripts, from C++ or by the player's flags, arrive as
 * mouse input and press what lies under them. The in-process tests play the packed sample through
 * SampleGameTest, queue steps on Finger and run frames until the queue is empty, then look at a
 * Lua counter, the dice and Input. The player tests instead repack the sample with a listening
 * main script, start the built binary with gesture flags and judge its exit code and output.
 */
#include "input/finger.h"
#include "input/input.h"
#include "lua/lua_state.h"
#include "lua_host/vm/u_lua_manager.h"
#include "media/dice/result_play_back.h"
#include "runtime/text.h"
#include "sample/sample_game.h"
#include "scene/scene_object.h"

namespace Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

/// A script's listener on the table's "Throw" button.
constexpr const char* ListenScript = R"lua(
    Heard = 0
    local throw = Engine.SceneObject.Find("Throw"):GetComponent(Engine.Button)
    throw.OnClick:AddListener(function() Heard = Heard + 1 end)
)lua";

class FingerTest : public SampleGameTest {
protected:
    // The state is asked for anew at each call, so no reference to it is kept between steps of a
    // test.
    static LuaState& Lua() { return LuaFramework::ULuaManager::instance()->GetState(); }

    // Needs ListenScript to have run first, since that script creates the global counter this
    // reads.
    static int Heard() { return static_cast<int>(Lua().GetGlobal("Heard").AsNumber()); }

    /// Lets the script's finger tap the point, and runs until it has lifted.
    [[nodiscard]] static bool TapFromScript(Vector2 point) {
        // The coordinates go into the script as decimal text, and the call merely queues the tap.
        // The frames run below carry it out.
        Lua().DoString("Engine.Finger.Tap(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")",
                       "tap.lua");
        // True once the queue has drained, which says that the finger has lifted and not that
        // anything was pressed.
        return RunUntil([] { return Finger::PendingSteps() == 0; }, 5);
    }
};

TEST_F(FingerTest, AScriptsTapPressesTheButtonUnderItAndACoveredButtonIsNotPressed) {
    ASSERT_TRUE(RunUntilTheTable());
    Lua().DoString(ListenScript, "listen.lua");
    // Taken while the table is uncovered and used again below, so the later tap lands on the very
    // same spot under the pop-up.
    const Vector2 throwPoint = ScreenPoint("Throw");

    ASSERT_TRUE(TapFromScript(throwPoint));
    RunFrames();
    EXPECT_EQ(Heard(), 1);
    EXPECT_TRUE(dice->IsStartPlayBack) << "the tap threw the dice";
    // The roll has to end here, or the check at the end that no dice are rolling could fail
    // because of this first throw.
    ASSERT_TRUE(RunUntil([&] { return !dice->IsStartPlayBack; }));

    // Beside the button the finger presses nothing.
    ASSERT_TRUE(TapFromScript(ScreenPoint("Throw", {1.5f, 0.5f})));
    RunFrames();
    EXPECT_EQ(Heard(), 1);

    // The history pop-up covers the button: the finger's tap goes to the pop-up, not to the table.
    Tap("History");
    // The list is there to wait for because a throw has already been made; with no throws the
    // pop-up shows another object instead.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::Find("HistoryPopup(Clone)/List")); }));
    RunFrames(10);
    ASSERT_TRUE(TapFromScript(throwPoint));
    RunFrames(3);
    // The count still stands at the one press from the start, so neither the miss nor the covered
    // tap reached the listener.
    EXPECT_EQ(Heard(), 1);
    EXPECT_FALSE(dice->IsStartPlayBack);
}

TEST_F(FingerTest, GesturesQueueUpAndAreRefusedWhenTheyMakeNoSense) {
    ASSERT_TRUE(RunUntilTheTable());
    Finger::Drag(10, 10, 100, 10, 4);
    Finger::Tap(20, 20);
    // A drag: move, press, four moves, lift; then a tap: move, press, lift.
    EXPECT_EQ(Finger::PendingSteps(), 7 + 3);
    // One step is played a frame. These two are the drag's move and press, the next four its moves
    // from x = 10 to 100, then one lifts, and the last three are the tap: 2 + 4 + 1 + 3 = 10.
    RunFrames(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    RunFrames(4);
    EXPECT_EQ(Input::MousePosition().x, 100);
    RunFrames();
    EXPECT_FALSE(Input::GetMouseButton(0));
    RunFrames(3);
    EXPECT_EQ(Finger::PendingSteps(), 0);
    EXPECT_EQ(Input::MousePosition().x, 20);

    // The step counts lie just outside the accepted 1 to 600. In Lua 0/0 gives NaN and 1/0
    // infinity, neither of which is a place on the screen.
    for (const char* wrong : {"Engine.Finger.Drag(0, 0, 1, 1, 0)", "Engine.Finger.Drag(0, 0, 1, 1, 601)",
                              "Engine.Finger.Tap(0/0, 5)", "Engine.Finger.MoveTo(1/0, 5)"}) {
        EXPECT_THROW(Lua().DoString(wrong, "wrong.lua"), LuaException) << wrong;
    }
    // A refused gesture must leave nothing behind in the queue, not even its first steps.
    EXPECT_EQ(Finger::PendingSteps(), 0);
    // A press alone holds the button down over further frames; Cancel is what lets it go.
    Finger::Press(5, 5);
    RunFrames(3);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Finger::Cancel();
    RunFrames(2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    TakeErrors();
}

/// The sample in the player, whose main script is the sample's own with a listener on "Throw" added.
class FingerPlayerTest : public EngineTest {
protected:
    // Turns the sample's returned main function into a local one and appends a new main that calls
    // it and then starts a routine. The routine yields each frame until "Throw" exists, as the
    // button is not there yet when main runs.
    FingerPlayerTest() {
        const std::string init = ReadFile(SourceFolder() / "content/sample/bundles/luascript/Init.lua");
        const std::string main = "\nreturn function()\n";
        // The replacement hangs on this exact text, so a reworded Init.lua is reported here and
        // not as a tap that was never heard.
        EXPECT_THAT(init, HasSubstr(main)) << "the sample's main script returns its main function";
        const std::string listening = Replace(init, main, "\nlocal function sampleMain()\n") + R"lua(
return function()
    sampleMain()
    ZqLua.LuaGameSystem.Instance:StartRoutine(ZqLua.LuaEnumerator.Wrap(function()
        while not Engine.SceneObject.Find("Throw") do
            coroutine.yield(nil)
        end
        Engine.SceneObject.Find("Throw"):GetComponent(Engine.Button).OnClick:AddListener(function()
            print("Throw heard a tap")
        end)
        coroutine.yield(ZqLua.LuaEnumerator.YieldFinished)
    end, "listen"))
end
)lua";
        // The changed script takes the path of the sample's own Init.lua, so it stands in for it
        // in the package.
        Pack({{"bundles/luascript/Init.lua", listening}},
             {SourceFolder() / "content/base", SourceFolder() / "content/sample"});
    }

    // Standard error is joined to the output, so the tests can look for messages from either
    // stream. The display variables are unset so that no desktop session is used, and
    // AddressSanitizer's leak check is off for this run.
    CommandResult Play(const std::string& flags) const {
        return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
                          (BuildFolder() / "bin/pelindra").string() + " --headless --package " +
                          (scratch / "package").string() + " --data " + (scratch / "data").string() + " " +
                          flags + " 2>&1");
    }
};

TEST_F(FingerPlayerTest, ATapOnTheCommandLinePressesTheThrowButtonAtItsFrame) {
    // At 0.02 s a frame the tap comes 6 s into the game, and the 30 frames left give it time to be
    // heard. The x of 194 is the middle of the 388 wide window.
    const CommandResult tapped = Play("--size 388x691 --step 0.02 --frames 330 --tap 194,565@300");
    ASSERT_EQ(tapped.exitCode, 0) << tapped.output;
    EXPECT_THAT(tapped.output, HasSubstr("Throw heard a tap"));

    // The same run with the tap near a corner shows that the line is printed because of the tap
    // and not by the start-up.
    const CommandResult missed = Play("--size 388x691 --step 0.02 --frames 330 --tap 20,20@300");
    ASSERT_EQ(missed.exitCode, 0) << missed.output;
    EXPECT_THAT(missed.output, testing::Not(HasSubstr("Throw heard a tap")));
}

TEST_F(FingerPlayerTest, AWrongGestureFlagGetsOneLineThatNamesIt) {
    // Each row pairs flags with a part of the message they must give. In the last row the point is
    // well formed, but its x of 150 lies beyond the width of 100.
    const struct {
        const char* flags;
        const char* says;
    } cases[] = {
        {"--tap 10,10", "--tap needs @FRAME"},
        {"--tap 10@5", "--tap takes points as X,Y"},
        {"--tap 10,10@0", "--tap takes a frame of at least 1"},
        {"--drag 10,10@5", "--drag takes X1,Y1:X2,Y2@FRAME[+FRAMES]"},
        {"--drag 1,1:2,2@5+0", "--drag takes 1 to 600 frames"},
        {"--size 100x100 --tap 150,10@5", "outside the 100x100 window"},
    };
    for (const auto& [flags, says] : cases) {
        const CommandResult run = Play(std::string(flags) + " --frames 10");
        EXPECT_EQ(run.exitCode, 1) << flags;
        EXPECT_THAT(run.output, HasSubstr(says)) << flags;
    }
}

} // namespace
} // namespace Testing
