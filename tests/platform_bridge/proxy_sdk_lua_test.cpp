/*
 * Drives the bridge from Lua scripts and reads the outcome back through Lua globals. A script
 * registers functions or queues tasks, something raises an event, and the bridge's Update runs
 * what was queued. The cases with other threads use the process's bridge from getInstance and call
 * Update here, through Frames or RunUntil. The last two cases build a bridge of their own in the
 * script and call its Update there.
 */
#include "lua/lua_state.h"
#include "platform_bridge/core/proxy_sdk.h"
#include "script_interop/script_test.h"

#include <atomic>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using kp::ProxySDK;

/// Scripts that listen to the bridge. `Frame` runs one frame and then the bridge's batch, as the system
/// manager's frame does.
class ProxySDKLuaTest : public ScriptTest {
protected:
    ProxySDKLuaTest() : ScriptTest({}) {}

    // Update comes after the frame, so an event queued while the frame ran is delivered in the
    // same round.
    static void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            RunFrames(1);
            ProxySDK::getInstance()->Update();
        }
    }

    // Takes a whole Lua expression, not just a global's name, so "#got" gives the length of a
    // table.
    int Count(const std::string& name) { return static_cast<int>(Evaluate(name).AsNumber()); }
};

TEST_F(ProxySDKLuaTest, ScriptsNameActionsQueriesAndTrackKindsByTheVocabularysConstants) {
    // The write to the constant is expected to raise an error; pcall turns that into false, and
    // Fixed becomes true.
    lua->DoString(R"lua(
        Names = table.concat({
            kp.ProxySDKActionType.FACEBOOK_LOGIN,
            kp.ProxySDKParamType.GET_KEYBOARD_HEIGHT,
            kp.TrackType.logAdClickEvent,
        }, " ")
        Fixed = not pcall(function() kp.TrackType.logEvent = "other" end)
    )lua");
    EXPECT_EQ(Evaluate("Names").AsString(), "FACEBOOK_LOGIN GET_KEYBOARD_HEIGHT logAdClickEvent");
    EXPECT_TRUE(Evaluate("Fixed").AsBool());
}

TEST_F(ProxySDKLuaTest, AnEventFromAJavaThreadReachesItsLuaListenerOnceInTheNextFrame) {
    lua->DoString(R"lua(
        got = {}
        kp.ProxySDK.getInstance:AddEventExt("SHARE_LOG", function(arg) got[#got + 1] = arg end, "{}")
    )lua");
    // The answer comes from another thread at no fixed time, so the condition itself runs a batch
    // and then counts.
    ASSERT_TRUE(RunUntil([&] {
        ProxySDK::getInstance()->Update();
        return Count("#got") == 1;
    }));
    // Three further batches would bring out a second delivery of the same event.
    Frames(3);
    EXPECT_EQ(Count("#got"), 1);
    EXPECT_EQ(Evaluate("got[1]").AsString(), R"({"code":-1,"msg":"not available on this desktop"})");
}

TEST_F(ProxySDKLuaTest, EventsDuringAVmRestartCrashNothingAndTheNewListenersGetWhatFollows) {
    const auto bridge = ProxySDK::getInstance();
    lua->DoString(R"lua(
        old = 0
        kp.ProxySDK.getInstance:AddEvent("TICK", function() old = old + 1 end, "", "")
    )lua");
    std::atomic<bool> stop = false;
    std::atomic<int> dispatched = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            while (!stop) {
                bridge->DispatchEvent("TICK", "t");
                ++dispatched;
                std::this_thread::yield();
            }
        });
    }
    // On a busy machine the frames could otherwise pass before any thread has run.
    while (dispatched == 0) {
        std::this_thread::yield();
    }
    Frames(3);
    // Shows that the first listener was really in use before the restart; otherwise the rest would
    // prove nothing about it.
    EXPECT_GT(Count("old"), 0);
    // The old VM's listener stays registered across the restart, inert once its VM is gone.
    RestartVm();
    // The threads are still raising TICK here, so these batches run with the old listener
    // registered and its VM gone.
    Frames(3);
    lua->DoString(R"lua(
        new = 0
        kp.ProxySDK.getInstance:AddEvent("TICK", function() new = new + 1 end, "", "")
    )lua");
    Frames(3);
    stop = true;
    for (auto& thread : threads) {
        thread.join();
    }
    // The threads have been joined, so this batch empties the queue for good and the count taken
    // next is settled.
    Frames(1);
    // Every event raised after the new listener registered reaches it.
    const int before = Count("new");
    // Joining before the next batch puts all 50 events in the queue first, so a single frame must
    // deliver them all.
    std::thread([&] {
        for (int i = 0; i < 50; ++i) {
            bridge->DispatchEvent("TICK", "t");
        }
    }).join();
    Frames(1);
    EXPECT_EQ(Count("new"), before + 50);
    TakeErrors();
}

TEST_F(ProxySDKLuaTest, TheTaskEventQueuesAndUnqueuesLuaFunctionsAndRefusesAnythingElse) {
    // The queue grows to a, b, a, and the subtraction takes out the earlier a, which leaves b, a.
    // The second Update finds nothing left, so the result is "ba" and not "baba". The functions
    // are kept in locals because the removal has to name the same function that was added.
    lua->DoString(R"lua(
        ran = ""
        local bridge = kp.ProxySDK.New()
        bridgeUnderTest = bridge
        local function a() ran = ran .. "a" end
        local function b() ran = ran .. "b" end
        bridge.TaskInMainThread = bridge.TaskInMainThread + a
        bridge.TaskInMainThread = bridge.TaskInMainThread + b
        bridge.TaskInMainThread = bridge.TaskInMainThread + a
        bridge.TaskInMainThread = bridge.TaskInMainThread - a
        bridge:Update()
        bridge:Update()
    )lua");
    EXPECT_EQ(Evaluate("ran").AsString(), "ba") << "the first of the two queued calls of a goes";
    EXPECT_EQ(
        ErrorOf("bridgeUnderTest.TaskInMainThread = function() end"),
        "chunk:1: The event 'kp.ProxySDK.TaskInMainThread' can only appear on the left hand side of += or -= "
        "when used outside of the type 'kp.ProxySDK'");
}

TEST_F(ProxySDKLuaTest, ScriptsReadACopyOfTheListenersAndReplaceThemWhole) {
    // The registry is read before RemoveAllEvents and still holds A afterwards, which a live view
    // would not. Assigning it back restores the listener, so the payload "1" gives "a1".
    lua->DoString(R"lua(
        got = ""
        local bridge = kp.ProxySDK.New()
        bridgeUnderTest = bridge
        bridge:AddEvent("A", function(arg) got = got .. "a" .. arg end, "", "")
        local registry = bridge.events
        bridge:RemoveAllEvents()
        bridge.events = registry
        bridge:DispatchEvent("A", "1")
        bridge:Update()
    )lua");
    EXPECT_EQ(Evaluate("got").AsString(), "a1");
}

} // namespace
} // namespace Testing
