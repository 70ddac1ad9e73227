/*
 * Checks in which part of a frame the action driver runs its work, and what happens when that work
 * throws, re-enters the driver or clears it. Actions and timers are hung on nodes, while single
 * calls go into a next queue and a late queue through static functions. Each test queues its work,
 * runs frames and compares a log or counter that its callbacks fill. The closures hold test locals
 * by reference, so the frames must run before those locals go.
 */
#include "actions/action_fixture.h"
#include "actions/composite/cc_sequence.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/instant/cc_call_func.h"
#include "actions/math/cc_random.h"

#include <algorithm>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;
using testing::ElementsAre;

using ActionDriverTest = ActionTest;

TEST_F(ActionDriverTest, NextCallsRunAfterTheTimersAndLateCallsInTheLatePass) {
    std::vector<std::string> order;
    // The first frame only takes note of a new timer, so even with zero interval and delay it
    // fires in the second frame. That is why "timer" is missing from the first expected list.
    node->Schedule([&](float) { order.push_back("timer"); }, 0, 0, 0);
    node->RunAction(New<CCCallFunc>([&] {
        order.push_back("action");
        ZqActionBehaviour::AddNextCall([&] { order.push_back("next"); });
        ZqActionBehaviour::AddLateCall([&] {
            order.push_back("late");
            // Queued while the late pass is running, this call waits for the late pass of the
            // following frame. If it joined the current pass, a call that queues itself again
            // would never let the frame end.
            ZqActionBehaviour::AddLateCall([&] { order.push_back("later"); });
        });
    }));
    RunFrames();
    EXPECT_THAT(order, ElementsAre("action", "next", "late"));
    RunFrames();
    EXPECT_THAT(order, ElementsAre("action", "next", "late", "timer", "later"));
}

TEST_F(ActionDriverTest, ACallWhoseTargetWasDestroyedIsSkipped) {
    int calls = 0;
    const Ref<SceneObject> owner = New<SceneObject>("Owner");
    // Worth 10 so that the sum tells which call ran: 1 means only the call without an owner, 11
    // would mean both.
    ZqActionBehaviour::AddNextCall(owner, [&] { calls += 10; });
    ZqActionBehaviour::AddNextCall([&] { ++calls; });
    DestroyImmediate(owner);
    RunFrames();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionDriverTest, EachDeferredCallRunsOnceWhenOneThrows) {
    std::vector<std::string> order;
    ZqActionBehaviour::AddLateCall([&] { order.push_back("a"); });
    ZqActionBehaviour::AddLateCall([&] {
        order.push_back("b");
        throw InvalidOperationError("late failure");
    });
    ZqActionBehaviour::AddLateCall([&] { order.push_back("c"); });
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("late failure")));
    // Two more frames show that neither the throwing call nor its neighbours stay queued; a call
    // left behind would add a second "b" or "c".
    RunFrames(2);
    EXPECT_THAT(order, ElementsAre("a", "b", "c"));
}

// Re-enters both passes from inside one of their own calls. A queue that dropped its entries only
// after running them would repeat "next" and "late", or recurse without end. The late call also
// throws after its nested pass, so the outer pass has to cope with both at once.
TEST_F(ActionDriverTest, ADeferredCallThatRunsTheDriverAgainRunsOnceAndSoDoTheOthers) {
    std::vector<std::string> order;
    ZqActionBehaviour::AddNextCall([&] {
        order.push_back("next");
        driver->Tick();
    });
    ZqActionBehaviour::AddNextCall([&] { order.push_back("next 2"); });
    ZqActionBehaviour::AddLateCall([&] {
        order.push_back("late");
        driver->LateTick();
        throw InvalidOperationError("late failure");
    });
    ZqActionBehaviour::AddLateCall([&] { order.push_back("late 2"); });
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("late failure")));
    RunFrames(2);
    EXPECT_THAT(order, ElementsAre("next", "next 2", "late", "late 2"));
}

// The queued call adds 1 and the timer 10 each time it fires, so a total of exactly 1 after three
// frames shows that the queue survived the clear and the timer did not.
TEST_F(ActionDriverTest, ClearEmptiesTheManagerAndSchedulerButNotTheQueues) {
    int calls = 0;
    node->RunAction(New<Recorder>(5));
    node->Schedule([&](float) { calls += 10; });
    ZqActionBehaviour::AddNextCall([&] { ++calls; });
    ZqActionBehaviour::Clear();
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
}

TEST_F(ActionDriverTest, ClearingTheKitFromInsideAnActionOrATimerEndsEverythingAndFreesEveryNode) {
    constexpr int Count = 300;
    int ranAfter = 0;
    // Fills the manager and scheduler with nodes that only they keep alive, as `busy` goes at the
    // end of each turn. The node at index `clearing` gets `clearer` as its action; with -1 no
    // index matches and `clearer` is not used.
    const auto busyNodes = [&ranAfter](int clearing, const Ref<CCFiniteTimeAction>& clearer) {
        std::vector<Weak<CCNode>> watched;
        for (int i = 0; i < Count; ++i) {
            const auto busy = New<CCNode>();
            watched.emplace_back(busy);
            busy->RunAction(i == clearing ? clearer
                                          : New<CCSequence>(New<CCDelayTime>(0.5f),
                                                            New<CCCallFunc>([&ranAfter] { ++ranAfter; })));
            busy->Schedule([&ranAfter](float) { ++ranAfter; }, 0.3f);
            // Gives priorities -1, 0 and 1 in turn, so the clear meets negative, zero and positive
            // update priorities.
            busy->ScheduleUpdateWithPriority(i % 3 - 1);
        }
        return watched;
    };
    const auto freed = [](const std::vector<Weak<CCNode>>& watched) {
        return std::ranges::none_of(watched,
                                    [](const Weak<CCNode>& n) { return n.StoredObject() != nullptr; });
    };

    // The clear comes at 0.1 s from the node in the middle, with targets before and after it in
    // the pass. The timers were due at 0.3 s and the callbacks at 0.5 s, and 30 frames last about
    // a second, so work that survived would raise `ranAfter`.
    const std::vector<Weak<CCNode>> fromAction =
        busyNodes(Count / 2, New<CCSequence>(New<CCDelayTime>(0.1f),
                                             New<CCCallFunc>([] { ZqActionBehaviour::Clear(); })));
    RunFrames(30);
    EXPECT_EQ(ranAfter, 0);
    EXPECT_TRUE(freed(fromAction));

    // Held by the test itself and left out of `watched`, as this Ref keeps it alive whatever the
    // clear does.
    const auto timerNode = New<CCNode>();
    timerNode->ScheduleOnce([](float) { ZqActionBehaviour::Clear(); }, 0.1f);
    const std::vector<Weak<CCNode>> fromTimer = busyNodes(-1, nullptr);
    RunFrames(30);
    EXPECT_EQ(ranAfter, 0);
    EXPECT_TRUE(freed(fromTimer));
}

TEST_F(ActionDriverTest, AThousandNodesThatStopThemselvesAndEachOtherAreAllFreed) {
    constexpr int Count = 1000;
    // A fixed seed gives the same victims and delays in every run, so a failure can be repeated.
    CCRandom::Randomize(5);
    std::vector<Weak<CCNode>> watched;
    {
        std::vector<Ref<CCNode>> nodes;
        for (int i = 0; i < Count; ++i) {
            nodes.push_back(New<CCNode>());
            watched.emplace_back(nodes.back());
        }
        for (int i = 0; i < Count; ++i) {
            // Weak, because the closures belong to a node's own action and timer: strong
            // references could form rings of nodes that hold each other. A node may also draw
            // itself, or one that is already gone, in which case `Lock` gives null and the step is
            // skipped.
            const Weak<CCNode> other = nodes[static_cast<std::size_t>(CCRandom::Next(Count))];
            const float delay = CCRandom::GetRandomFloat(0, 0.5f);
            nodes[static_cast<std::size_t>(i)]->RunAction(
                New<CCSequence>(New<CCDelayTime>(delay), New<CCCallFuncN>([other](const Ref<CCNode>& self) {
                                    if (const Ref<CCNode> victim = other.Lock()) {
                                        victim->StopAllActions();
                                        victim->UnscheduleAllSelectors();
                                    }
                                    self->Dispose();
                                })));
            nodes[static_cast<std::size_t>(i)]->Schedule(
                [other](float) {
                    if (const Ref<CCNode> victim = other.Lock()) {
                        victim->Cleanup();
                    }
                },
                delay, 3, 0);
            nodes[static_cast<std::size_t>(i)]->ScheduleUpdateWithPriority(i % 3 - 1);
        }
    }
    // The block has dropped the test's own references, so from here only running work keeps nodes
    // alive. The longest delay is 0.5 s, well within these 30 frames.
    RunFrames(30);
    const auto alive = std::count_if(watched.begin(), watched.end(),
                                     [](const Weak<CCNode>& n) { return n.StoredObject() != nullptr; });
    EXPECT_EQ(alive, 0);
}

} // namespace
} // namespace Testing
