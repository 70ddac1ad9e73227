/*
 * Pins down how the bridge queues and delivers. DispatchEvent queues a call for the listener
 * registered at that moment, and Update runs the queued batch. Most tests build their own bridge,
 * so no listener or queued call passes from one to the next, and note deliveries in a Received.
 * The thread tests raise events elsewhere while the test's own thread changes listeners and runs
 * Update.
 */
#include "platform_bridge/core/proxy_sdk.h"
#include "runtime/main_thread.h"
#include "support/java_test.h"

#include <atomic>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using kp::ProxySDK;
using testing::ElementsAre;
using testing::IsEmpty;
using ProxySDKTest = JavaTest;

/// Records what each listener got, and on which thread.
struct Received {
    std::vector<std::string> texts;
    bool offMainThread = false;

    // The listener keeps a pointer to this Received, which must therefore outlive every Update
    // that can still call it. Label "second" with payload "ok" is recorded as "second:ok".
    ProxySDK::Listener As(std::string label) {
        return [this, label](std::string arg) {
            texts.push_back(label + ":" + arg);
            // Stays true once set, so a single call on a wrong thread shows at the end.
            offMainThread = offMainThread || !MainThread::IsCurrent();
        };
    }
};

TEST_F(ProxySDKTest, RegisteringLeavesOneListenerAndAnEmptyCallbackKeepsIt) {
    const auto bridge = New<ProxySDK>();
    Received received;
    // The second registration replaces the first under the same name, and the third, with no
    // callback, leaves the second in place.
    bridge->AddEvent("LOGIN", received.As("first"), "", "");
    bridge->AddEvent("LOGIN", received.As("second"), "", "");
    bridge->AddEvent("LOGIN", {}, "", "");
    bridge->DispatchEvent("LOGIN", "ok");
    // Nothing has run yet: the dispatch only queues, and Update delivers.
    EXPECT_THAT(received.texts, IsEmpty());
    bridge->Update();
    EXPECT_THAT(received.texts, ElementsAre("second:ok"));
    // A second batch adds nothing, because the first one took the call out of the queue.
    bridge->Update();
    EXPECT_THAT(received.texts, ElementsAre("second:ok"));
}

TEST_F(ProxySDKTest, AnEventWithoutAListenerIsLost) {
    const auto bridge = New<ProxySDK>();
    Received received;
    // Listeners are looked up at the dispatch and not at Update, so one that registers in between
    // gets nothing.
    bridge->DispatchEvent("LATE", "early");
    bridge->AddEvent("LATE", received.As("late"), "", "");
    bridge->Update();
    EXPECT_THAT(received.texts, IsEmpty());
}

TEST_F(ProxySDKTest, TheListenersAreWalkedInTheOrderTheirNamesWereEntered) {
    const auto bridge = New<ProxySDK>();
    Received received;
    // The second B removes the first entry and goes to the end: B, A, C becomes A, C, B.
    for (const char* name : {"B", "A", "C", "B"}) {
        bridge->AddEvent(name, received.As(name), "", "");
    }
    std::vector<std::string> names;
    for (const auto& [name, listeners] : bridge->events()) {
        names.push_back(name);
    }
    EXPECT_THAT(names, ElementsAre("A", "C", "B")) << "a replaced name is entered anew";
}

TEST_F(ProxySDKTest, AnAbsentNameGetsNoListenerAndItsEventsAreDropped) {
    const auto bridge = New<ProxySDK>();
    Received received;
    // An absent name registers no listener and queues no call, yet AddEvent still goes on to its
    // action, which the log line at the end shows.
    bridge->AddEvent("", received.As("nameless"), "", "");
    EXPECT_TRUE(bridge->events().empty());
    bridge->DispatchEvent("", "x");
    EXPECT_TRUE(bridge->QueuedTasks().empty());
    bridge->Update();
    EXPECT_THAT(received.texts, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(messages, testing::Contains("ProxySDK:actionName:,str:,json:")) << "the action still runs";
}

TEST_F(ProxySDKTest, RemovingTakesOneListenerOrTheName) {
    const auto bridge = New<ProxySDK>();
    Received received;
    // Kept in a variable because RemoveEvent has to be given the same listener that was added. The
    // one labelled "other" matches nothing and leaves the entry alone, while taking the last
    // listener removes the name too.
    const auto listener = received.As("one");
    bridge->AddEvent("A", listener, "", "");
    bridge->RemoveEvent("A", received.As("other"));
    EXPECT_TRUE(bridge->events().contains("A"));
    bridge->RemoveEvent("A", listener);
    EXPECT_FALSE(bridge->events().contains("A"));
    bridge->AddEvent("B", listener, "", "");
    bridge->RemoveAllEvents();
    EXPECT_TRUE(bridge->events().empty());
}

TEST_F(ProxySDKTest, AListenerRemovedAfterTheDispatchStillGetsTheEvent) {
    const auto bridge = New<ProxySDK>();
    Received received;
    bridge->AddEvent("A", received.As("kept"), "", "");
    bridge->DispatchEvent("A", "1");
    // The queued call already holds its listener, so removing the name stops later events only.
    bridge->RemoveEvent("A");
    bridge->Update();
    EXPECT_THAT(received.texts, ElementsAre("kept:1"));
}

TEST_F(ProxySDKTest, ABatchHoldsWhatWasQueuedBeforeItAndAFailureLosesNoOtherEvent) {
    const auto bridge = New<ProxySDK>();
    Received received;
    int nested = 0;
    // Each call queues a further event while the batch is running. That event waits for the next
    // Update, so the first batch records "chain:a" alone. If the inner Update ran the queue, the
    // chain would go on without end.
    bridge->AddEvent(
        "CHAIN",
        [&](std::string arg) {
            received.texts.push_back("chain:" + arg);
            bridge->DispatchEvent("CHAIN", arg + "+");
            // A listener that runs the batch again returns at once.
            bridge->Update();
            ++nested;
        },
        "", "");
    bridge->DispatchEvent("CHAIN", "a");
    bridge->Update();
    EXPECT_THAT(received.texts, ElementsAre("chain:a"));
    // The listener got past its inner Update exactly once.
    EXPECT_EQ(nested, 1);
    // Ends the chain: the queued "a+" still arrives, but the event it raises in turn finds no
    // listener and is dropped.
    bridge->RemoveEvent("CHAIN");
    bridge->Update();
    EXPECT_THAT(received.texts, ElementsAre("chain:a", "chain:a+"));

    // FAIL is queued ahead of AFTER, so its exception comes while AFTER is still waiting in the
    // same batch.
    bridge->AddEvent("FAIL", [](std::string) { throw InvalidOperationError("listener failed"); }, "", "");
    bridge->AddEvent("AFTER", received.As("after"), "", "");
    bridge->DispatchEvent("FAIL", "x");
    bridge->DispatchEvent("AFTER", "y");
    bridge->Update();
    EXPECT_THAT(received.texts, ElementsAre("chain:a", "chain:a+", "after:y"))
        << "the rest of a failing task's batch still runs";
    bridge->Update();
    EXPECT_THAT(received.texts, ElementsAre("chain:a", "chain:a+", "after:y"))
        << "a failing listener loses no other event, and none runs twice";
    // If the failure had left the bridge taking a batch to be still running, this Update would
    // return at once and "after:z" would be missing.
    bridge->DispatchEvent("AFTER", "z");
    bridge->Update();
    EXPECT_THAT(received.texts, ElementsAre("chain:a", "chain:a+", "after:y", "after:z"));
}

TEST_F(ProxySDKTest, QueuedTasksRunOnceAndARemovedOneNever) {
    const auto bridge = New<ProxySDK>();
    std::vector<int> ran;
    // The actions are named so that the removal can pass the same one that was queued.
    const Action first([&] { ran.push_back(1); });
    const Action second([&] { ran.push_back(2); });
    bridge->AddTaskInMainThread(first);
    bridge->AddTaskInMainThread(second);
    bridge->AddTaskInMainThread(first);
    // The queue holds first, second, first, and this takes the later of the two equal entries,
    // which leaves 1, 2. The subtraction in the Lua test takes the earlier one.
    bridge->RemoveTaskInMainThread(first);
    bridge->Update();
    bridge->Update();
    EXPECT_THAT(ran, ElementsAre(1, 2));
}

TEST_F(ProxySDKTest, TheJavaChannelAnswersDefaultsAndItsEventsArriveOnTheMainThread) {
    const auto bridge = ProxySDK::getInstance();
    EXPECT_EQ(bridge->GetInt("ANY", ""), -1);
    EXPECT_EQ(bridge->GetString("ANY", ""), "");
    EXPECT_FALSE(bridge->GetBoolean("ANY", ""));

    Received received;
    bridge->AddEventExt("SHARE_LOG", received.As("share"), "{}");
    ASSERT_TRUE(RunUntil([&] {
        bridge->Update();
        return !received.texts.empty();
    }));
    EXPECT_THAT(received.texts, ElementsAre("share:{\"code\":-1,\"msg\":\"not available on this desktop\"}"));
    EXPECT_FALSE(received.offMainThread);
    // Leaves time for a second answer, which the size check below would catch.
    RunFrames(3);
    bridge->Update();
    EXPECT_EQ(received.texts.size(), 1u);
}

TEST_F(ProxySDKTest, EventsFromManyThreadsWhileListenersChangeCrashNothing) {
    const auto bridge = New<ProxySDK>();
    std::atomic<bool> stop = false;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            while (!stop) {
                bridge->DispatchEvent("TICK", "t");
                // Spinning on the bridge's lock would starve the main thread on a loaded machine.
                std::this_thread::yield();
            }
        });
    }
    int calls = 0;
    std::atomic<int> dispatched = 0;
    // A fifth thread counts what it raises, so the loop below can tell that real contention took
    // place.
    threads.emplace_back([&] {
        while (!stop) {
            bridge->DispatchEvent("TICK", "t");
            ++dispatched;
            std::this_thread::yield();
        }
    });
    // A ceiling, so that a bridge that delivers nothing ends in a failed check instead of an
    // endless loop.
    constexpr int MostRounds = 1'000'000;
    // Goes on until 200 rounds, 1000 counted dispatches and at least one delivery have all been
    // reached, however the threads are scheduled.
    for (int round = 0; round < MostRounds && (round < 200 || dispatched < 1000 || calls == 0); ++round) {
        // A plain int is enough for the count, because the listener runs inside Update on this
        // thread and not on the dispatching ones.
        bridge->AddEvent("TICK", [&](std::string) { ++calls; }, "", "");
        bridge->Update();
        bridge->RemoveEvent("TICK");
    }
    stop = true;
    for (auto& thread : threads) {
        thread.join();
    }
    // Runs calls still queued with a listener of an earlier round, which would otherwise be added
    // to the count after its reset to zero.
    bridge->Update();
    EXPECT_GT(calls, 0);
    // Once the last listener registered, every event raised reaches it.
    calls = 0;
    bridge->AddEvent("TICK", [&](std::string) { ++calls; }, "", "");
    // The join puts all 100 events in the queue before the one Update that must deliver them.
    std::thread([&] {
        for (int i = 0; i < 100; ++i) {
            bridge->DispatchEvent("TICK", "t");
        }
    }).join();
    bridge->Update();
    EXPECT_EQ(calls, 100);
}

TEST_F(ProxySDKTest, TheLogWritesOnlyInDebug) {
    ProxySDK::Log("shown");
    ProxySDK::isDebug = false;
    ProxySDK::Log("hidden");
    // The switch is static and so shared by the whole process; it goes back on before the checks
    // so that later tests can still read the log.
    ProxySDK::isDebug = true;
    RunFrames(1);
    EXPECT_THAT(messages, testing::Contains("ProxySDK:shown"));
    EXPECT_THAT(messages, testing::Not(testing::Contains("ProxySDK:hidden")));
}

} // namespace
} // namespace Testing
