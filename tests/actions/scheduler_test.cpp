/*
 * Checks the order, timing and failure handling of the callbacks that the shared CCScheduler runs
 * each frame. Two kinds are covered: per-frame updates, which run by priority from the first frame
 * on, and timers, which use their first frame only to arm themselves. Many tests change the
 * schedule from inside a callback, because additions and removals during a pass are where entries
 * could be skipped, run twice or lost. The scheduler is one shared instance, so tests that change
 * its time scale or hook put them back.
 */
#include "actions/action_fixture.h"
#include "actions/composite/cc_repeat.h"
#include "actions/composite/cc_sequence.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/instant/cc_call_func.h"
#include "core/log/diagnostic.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;
using testing::ElementsAre;

class SchedulerTest : public ActionTest {
protected:
    static const Ref<CCScheduler>& Scheduler() { return ZqActionBehaviour::GetSchedulerInstance(); }

    std::vector<std::string> notes;
};

/// Notes each per-frame update.
class Updated : public CCNode {
public:
    Updated(std::vector<std::string>& notes, std::string name) : _notes(notes), _name(std::move(name)) {}

    void Update(float) override {
        _notes.push_back(_name);
        // Calling an empty std::function throws, and most of the tests' updates only note their
        // name.
        if (then) {
            then();
        }
    }

    // Runs after the name is noted, so an update that throws or unschedules itself still leaves
    // its note.
    std::function<void()> then;

private:
    // Refers to the fixture's list, which therefore has to outlive the node.
    std::vector<std::string>& _notes;
    std::string _name;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInTheOrderScheduled) {
    const auto a = New<Updated>(notes, "5a");
    const auto b = New<Updated>(notes, "5b");
    const auto c = New<Updated>(notes, "3");
    const auto d = New<Updated>(notes, "0");
    const auto e = New<Updated>(notes, "-1");
    // The calls are made out of priority order on purpose. Lower numbers run first, negative ones
    // before 0, and only the two fives fall back on the order of the calls.
    a->ScheduleUpdateWithPriority(5);
    b->ScheduleUpdateWithPriority(5);
    c->ScheduleUpdateWithPriority(3);
    d->ScheduleUpdate();
    e->ScheduleUpdateWithPriority(-1);
    RunFrames();
    EXPECT_THAT(notes, ElementsAre("-1", "0", "3", "5a", "5b"));

    notes.clear();
    a->then = [&] {
        a->UnscheduleUpdate();
        // b is due after a in the same pass, so removing it here must stop it at once; 5b appears
        // in neither frame.
        b->UnscheduleUpdate();
    };
    c->then = [&] {
        c->UnscheduleUpdate();
        // In the second frame c still runs after 0, so an update that removes and re-adds itself
        // during its own call keeps its old place, and the -7 does not move it.
        c->ScheduleUpdateWithPriority(-7);
    };
    RunFrames(2);
    EXPECT_THAT(notes, ElementsAre("-1", "0", "3", "5a", "-1", "0", "3"));

    notes.clear();
    // Pauses priority 0 and above, so only -1 runs. The returned list is what ResumeTargets needs
    // to wake those same targets.
    const std::vector<Ref<Object>> paused = Scheduler()->PauseAllTargetsWithMinPriority(0);
    RunFrames();
    EXPECT_THAT(notes, ElementsAre("-1"));
    Scheduler()->ResumeTargets(paused);
    Scheduler()->UnscheduleAll();
    RunFrames();
    // Still the one note from the frame before: UnscheduleAll left nothing to run.
    EXPECT_THAT(notes, ElementsAre("-1"));
}

TEST_F(SchedulerTest, ATimerIsArmedByItsFirstFrameAndFiresRepeatPlusOneTimes) {
    std::vector<int> fired;
    int frame = 0;
    // The numbers are interval, repeat and delay. A repeat of 2 means three calls: frame 1 arms
    // the timer and frames 2, 3 and 4 fire it.
    node->Schedule([&](float) { fired.push_back(frame); }, 0, 2, 0);
    int every = 0;
    node->Schedule([&](float) { ++every; });
    // The loop variable is the one the selector captured by reference, so each call records the
    // frame it happened in.
    for (frame = 1; frame <= 6; ++frame) {
        RunFrames();
    }
    EXPECT_THAT(fired, ElementsAre(2, 3, 4));
    EXPECT_EQ(every, 5);

    float delayedElapsed = 0;
    int delayed = 0;
    node->ScheduleOnce(
        [&](float elapsed) {
            ++delayed;
            delayedElapsed = elapsed;
        },
        0.1f);
    RunFrames(10);
    EXPECT_EQ(delayed, 1);
    // The selector gets the whole time waited, not just the length of the last frame.
    EXPECT_GE(delayedElapsed, 0.1f);
}

TEST_F(SchedulerTest, SchedulingASelectorTwiceOnlyChangesItsPeriod) {
    const CCTimer::Selector selector = [](float) {};
    EXPECT_TRUE(node->Schedule(selector, 1));
    // The same selector finds its existing timer, so the call returns false and adds no second
    // one.
    EXPECT_FALSE(node->Schedule(selector, 2));
    node->Unschedule(nullptr);
    node->Unschedule(selector);
    EXPECT_FALSE(Scheduler()->IsTargetPaused(Ref<Object>(node)));
}

TEST_F(SchedulerTest, AFinishedTimerLeavesTheNewTimerThatItsCallbackMade) {
    int first = 0;
    int second = 0;
    // Declared before it is assigned so that the lambda can refer to itself; the capture is by
    // reference, so the variable must live as long as the timer.
    CCTimer::Selector selector;
    selector = [&](float) {
        if (++first == 1) {
            node->Unschedule(selector);
            node->Schedule([&](float) { ++second; }, 0, 3, 0);
            // The running timer is already on its last call. When it is cleared away afterwards,
            // the new timer with the same selector must stay: first ends at 2, and second runs 3 +
            // 1 = 4 times.
            node->Schedule(selector, 0, 0, 0);
        }
    };
    node->Schedule(selector, 0, 0, 0);
    RunFrames(10);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 4);
}

TEST_F(SchedulerTest, ATimerThatUnschedulesItselfLetsTheNextOneOfItsTargetRun) {
    std::vector<std::string> order;
    CCTimer::Selector self;
    self = [&](float) {
        order.push_back("self");
        node->Unschedule(self);
    };
    node->Schedule(self);
    node->Schedule([&](float) { order.push_back("next"); });
    RunFrames(3);
    // Frame 1 arms both timers, frame 2 runs both, and frame 3 runs the one left. If removal
    // during the pass shifted the list unnoticed, the first "next" would be missing.
    EXPECT_THAT(order, ElementsAre("self", "next", "next"));
}

TEST_F(SchedulerTest, ThrowingSelectorsAreLoggedAndEndTheirTimer) {
    int calls = 0;
    node->Schedule([&](float) {
        ++calls;
        throw InvalidOperationError("no dice");
    });
    RunFrames(4);
    // Frame 2 throws and ends the timer, so frames 3 and 4 make no call.
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()),
                testing::HasSubstr(": ExecuteSelector error:Engine.InvalidOperationError: no dice stack:"));
}

/// Fails with a stack trace whose 200th character is two bytes long.
class TracedError : public Error {
public:
    TracedError() : Error("traced") {}

    // The accented letter takes two bytes in UTF-8, so a cut after 200 bytes would split it.
    std::string StackTrace() const override { return std::string(199, 'x') + "\u00e9\u00e9\u00e9"; }
};

TEST_F(SchedulerTest, AFailingSelectorsLineCutsItsStackTraceAtACharacter) {
    node->Schedule([](float) { throw TracedError(); });
    RunFrames(2);
    const std::string log = ReadFile(ZqFrame::Diagnostic::CurrentFilePath());
    const std::size_t stack = log.find(" stack:x");
    ASSERT_NE(stack, std::string::npos);
    const std::size_t start = stack + std::string_view(" stack:").size();
    // Keeps 200 characters, which is 201 bytes: the 199 x's and one whole accented letter.
    EXPECT_EQ(log.substr(start, log.find('\n', start) - start), std::string(199, 'x') + "\u00e9");
}

TEST_F(SchedulerTest, ATargetWhoseTimersWentAndCameBackEarlierInThePassRunsInIt) {
    const Ref<CCNode> later = New<CCNode>();
    std::vector<std::string> order;
    const auto once = [&](float) {
        order.push_back("first");
        // In frame 2 this swaps the old timer for a new one before the pass reaches the later
        // node. The new one is armed in that same pass and fires in frame 3; armed a frame later,
        // it would not have fired yet.
        later->UnscheduleAllSelectors();
        later->Schedule([&](float) { order.push_back("new"); });
    };
    node->Schedule(once, 0, 0, 0);
    later->Schedule([&](float) { order.push_back("old"); });
    RunFrames(3);
    EXPECT_THAT(order, ElementsAre("first", "new"));
}

TEST_F(SchedulerTest, UpdateExceptionsGoToTheHookWhenItHasListeners) {
    const auto thrower = New<Updated>(notes, "t");
    thrower->then = [] { throw InvalidOperationError("bad update"); };
    thrower->ScheduleUpdate();
    std::vector<std::string> caught;
    // Kept in a variable because the same delegate is needed to remove it again below.
    const Delegate<void(const Ref<ExceptionInfo>&)> hook = [&](const Ref<ExceptionInfo>& e) {
        caught.push_back(e->Message());
    };
    Scheduler()->OnUnhandledException += hook;
    RunFrames(2);
    // Two frames give two messages: unlike a timer whose selector throws, the update stays
    // scheduled.
    EXPECT_THAT(caught, ElementsAre("bad update", "bad update"));
    Scheduler()->OnUnhandledException -= hook;
    thrower->UnscheduleUpdate();
}

TEST_F(SchedulerTest, TimeScaleScalesWhatUpdatesAndTimersSee) {
    std::vector<float> seen;
    node->Schedule([&](float elapsed) { seen.push_back(elapsed); });
    Scheduler()->TimeScale = 0.5f;
    RunFrames(3);
    // Restored before the assertion, because a failing ASSERT leaves the test and the shared
    // scheduler would stay at half speed.
    Scheduler()->TimeScale = 1;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], FrameLength / 2);
}

TEST_F(SchedulerTest, BothPassesRefuseAnUpdateFromInsideThemselvesAndSaySoOnce) {
    int timerCalls = 0;
    node->Schedule([&](float) {
        ++timerCalls;
        Scheduler()->Update(1);
    });
    int actionCalls = 0;
    node->RunAction(
        New<CCRepeatForever>(New<CCSequence>(New<CCDelayTime>(FrameLength), New<CCCallFunc>([&] {
                                                 ++actionCalls;
                                                 ZqActionBehaviour::GetActionManagerInstance()->Update(1);
                                             }))));
    RunFrames(6);
    // Six frames less the arming one give five calls, so the refused inner updates added none.
    EXPECT_EQ(timerCalls, 5) << "the inner call ran no pass";
    EXPECT_GE(actionCalls, 2);
    const auto said = [&](const std::string& who) {
        return std::ranges::count_if(messages, [&](const std::string& line) {
            return line.find(who + " :: Update : called from inside its own pass") != std::string::npos;
        });
    };
    // The refusal happens on every call, but each class reports it a single time.
    EXPECT_EQ(said("CCScheduler"), 1);
    EXPECT_EQ(said("CCActionManager"), 1);
}

TEST_F(SchedulerTest, ManyTargetsWithTimersAreAllRun) {
    int fired = 0;
    std::vector<Ref<CCNode>> nodes;
    for (int i = 0; i < 300; ++i) {
        nodes.push_back(New<CCNode>());
        // The delay of 0 still needs the arming frame, so all 300 fire in the second frame and the
        // third must not fire them again.
        nodes.back()->ScheduleOnce([&](float) { ++fired; }, 0);
    }
    RunFrames(3);
    EXPECT_EQ(fired, 300);
}

} // namespace
} // namespace Testing
