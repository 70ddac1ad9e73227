/*
 * Drives actions through real frames and checks how the manager starts, steps, finishes, removes
 * and frees them. `RunAction` starts an action at once, while its steps come with the frames. The
 * first step delivers 0 and time counts from the second, which explains most of the frame counts
 * here. An action that finishes is told to stop, but one that is removed is not, so the log in
 * `Recorder::calls` tells the two apart. Several actions change the manager from inside its own
 * pass, where it must not lose its place.
 */
#include "actions/action_fixture.h"
#include "actions/composite/cc_repeat.h"
#include "actions/composite/cc_sequence.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/eases/cc_curve_eases.h"
#include "actions/instant/cc_call_func.h"
#include "actions/interval/cc_move.h"
#include "scene/time.h"
#include "support/allocations.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;
using testing::ElementsAre;

class ActionManagerTest : public ActionTest {
protected:
    static const Ref<CCActionManager>& Manager() { return ZqActionBehaviour::GetActionManagerInstance(); }
};

/// Fails on its first step after a start.
class Faulty : public CCActionInterval {
public:
    explicit Faulty(bool inStart = false) : CCActionInterval(1), _inStart(inStart) {}

    // With `inStart` set it throws here instead, after the base start has run, so the manager is
    // left with an action that is already bound to its target.
    void StartWithTarget(const Ref<CCNode>& target) override {
        CCActionInterval::StartWithTarget(target);
        if (_inStart) {
            throw InvalidOperationError("broken start");
        }
    }
    void Update(float) override { throw InvalidOperationError("broken step"); }

private:
    bool _inStart;
};

/// Done in its first step; its stop runs what it is given, as a script's "Stop" may.
class StopHook : public CCActionInstant {
public:
    explicit StopHook(std::function<void(const Ref<CCNode>&)> onStop) : _onStop(std::move(onStop)) {}

    void Stop() override {
        // Read before the base `Stop`, so the callback gets the node whatever that does to the
        // target. The Ref also keeps the node alive while the callback removes its actions.
        const Ref<CCNode> target = Target();
        CCActionInstant::Stop();
        _onStop(target);
    }

private:
    std::function<void(const Ref<CCNode>&)> _onStop;
};

/// The frame in which time, stepped by frames of `FrameLength` after the first dropped one, reaches
/// `seconds`.
int FrameReaching(float seconds) {
    // Adds up floats one frame at a time instead of multiplying, so that rounding falls as it does
    // for an action's own elapsed time. For 0.05 s the sum goes 0, 0.033, 0.067 and the result is
    // frame 3: one frame without time and two steps.
    float elapsed = 0;
    int frames = 1;
    while (elapsed < seconds) {
        elapsed += 1.0f / 30;
        ++frames;
    }
    return frames;
}

TEST_F(ActionManagerTest, AnEasedMoveADelayAndACallbackDriveASceneObjectToTheFrame) {
    int calledAt = 0;
    int frame = 0;
    object->transform().SetLocalPosition({0, 0, 7});
    // Bound a second time because the fixture bound the object before its z was set to 7; the
    // moves must then leave that z alone.
    node->CombineGameObject(object);
    node->RunAction(New<CCSequence>(std::vector<Ref<CCFiniteTimeAction>>{
        New<CCEaseSineOut>(New<CCMoveBy>(1, CCPoint(100, 0))), New<CCDelayTime>(0.5f),
        New<CCCallFunc>([&] { calledAt = frame; })}));

    float last = 0;
    // `frame` is the outer variable that the callback reads, so `calledAt` gets the number of the
    // frame being run. The callback is due after 1 s of move and 0.5 s of delay.
    for (frame = 1; frame <= 60; ++frame) {
        RunFrames();
        const Vector3 position = object->transform().LocalPosition();
        EXPECT_GE(position.x, last);
        EXPECT_EQ(position.z, 7);
        last = position.x;
    }
    EXPECT_EQ(last, 100.0f);
    EXPECT_EQ(calledAt, FrameReaching(1.5f));
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
}

// Each move adds its own change to the position instead of writing an absolute one; otherwise the
// last to step would win and the end would not be (100, 50). With the time scale at 0 both stay
// registered but make no progress.
TEST_F(ActionManagerTest, TwoMovesOnOneNodeAddUpAndTimeScaleZeroHoldsThem) {
    node->RunAction(New<CCMoveBy>(1, CCPoint(100, 0)));
    node->RunAction(New<CCMoveBy>(1, CCPoint(0, 50)));
    RunFrames(10);
    const Vector3 before = object->transform().LocalPosition();
    EXPECT_GT(before.x, 0);
    Time::SetTimeScale(0);
    RunFrames(20);
    EXPECT_EQ(object->transform().LocalPosition(), before);
    EXPECT_EQ(node->NumberOfRunningActions(), 2);
    Time::SetTimeScale(1);
    RunFrames(40);
    EXPECT_EQ(object->transform().LocalPosition(), Vector3(100, 50, 0));
}

TEST_F(ActionManagerTest, AnIntervalGetsItsFractionsAndIsStoppedInTheStepThatDeliversOne) {
    const Ref<Recorder> recorder = New<Recorder>(4 * FrameLength);
    node->RunAction(recorder);
    RunFrames(6);
    // Seven entries: the start, the fractions 0, 0.25, 0.5, 0.75 and 1, and the stop. The fifth
    // frame brings both the 1 and the stop, so the sixth adds nothing.
    ASSERT_EQ(Recorder::calls.size(), 7u);
    EXPECT_EQ(Recorder::calls[0], "r start");
    EXPECT_EQ(Recorder::calls[1], "r 0");
    EXPECT_EQ(Recorder::calls[5], "r 1");
    EXPECT_EQ(Recorder::calls[6], "r stop");

    Recorder::calls.clear();
    // A duration of zero still gets a step at 0 and one at 1, with no fraction that comes from
    // dividing by zero.
    node->RunAction(New<Recorder>(0));
    RunFrames(3);
    EXPECT_THAT(Recorder::calls, ElementsAre("r start", "r 0", "r 1", "r stop"));
}

TEST_F(ActionManagerTest, RemovalNeverStopsAndAnActionMayRemoveItsWholeNode) {
    node->RunAction(New<Recorder>(1, "a"));
    // Stands between the two recorders, so "a" has had its step when the node is emptied and "b"
    // has not. "b" was started by `RunAction` and is then dropped without a step or a stop.
    node->RunAction(New<CCCallFuncN>([](const Ref<CCNode>& target) { target->StopAllActions(); }));
    node->RunAction(New<Recorder>(1, "b"));
    RunFrames(2);
    EXPECT_THAT(Recorder::calls, ElementsAre("a start", "b start", "a 0"));
    EXPECT_EQ(node->NumberOfRunningActions(), 0);

    Recorder::calls.clear();
    const Ref<Recorder> tagged = New<Recorder>(1, "t");
    tagged->SetTag(4);
    node->RunAction(tagged);
    node->RunAction(New<Recorder>(1, "u"))->SetTag(4);
    // Takes off one action for each call, even though two carry the tag; the other is still found
    // by tag 4 afterwards.
    node->StopActionByTag(4);
    EXPECT_EQ(node->GetActionByTag(4)->Tag(), 4);
    EXPECT_EQ(node->NumberOfRunningActions(), 1);
    node->StopAction(node->GetActionByTag(4));
    EXPECT_EQ(node->GetActionByTag(4), nullptr);
    EXPECT_THAT(Recorder::calls, ElementsAre("t start", "u start"));
}

// Each case removes something from within `Stop`, when the manager is itself about to take the
// finished action off. `left` counts the recorders that remain: 2 when the hook removes only
// itself, 0 when the node or the whole manager is emptied.
TEST_F(ActionManagerTest, AStopThatRemovesItsActionOrItsWholeNodeLeavesTheRestRunning) {
    struct Case {
        const char* name;
        std::function<void(const Ref<CCNode>&, const Ref<CCAction>&)> stop;
        int left;
    };
    const Case cases[] = {
        {"itself", [](const Ref<CCNode>& target, const Ref<CCAction>& self) { target->StopAction(self); }, 2},
        {"its node", [](const Ref<CCNode>& target, const Ref<CCAction>&) { target->StopAllActions(); }, 0},
        {"every node", [](const Ref<CCNode>&, const Ref<CCAction>&) { ZqActionBehaviour::Clear(); }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Recorder::calls.clear();
        node->RunAction(New<Recorder>(1, "a"));
        // Declared before the hook because the hook's callback refers to it, and filled in once
        // the hook exists.
        Weak<CCAction> self;
        const Ref<CCAction> hook =
            New<StopHook>([&](const Ref<CCNode>& target) { test.stop(target, self.Lock()); });
        self = hook;
        node->RunAction(hook);
        node->RunAction(New<Recorder>(1, "b"));
        RunFrames(2);
        EXPECT_EQ(node->NumberOfRunningActions(), test.left);
        EXPECT_THAT(Recorder::calls, testing::Not(testing::Contains(testing::HasSubstr("stop"))));
        // The first case leaves "a" and "b" running; they must go before the next case counts.
        node->StopAllActions();
    }
}

// `node` was added first, so its callback runs before `later` is reached in the same pass. The
// manager must step what `later` holds by then: "old" gets no step and "new" gets its 0 in this
// very frame.
TEST_F(ActionManagerTest, ATargetEmptiedAndGivenANewActionEarlierInThePassIsSteppedInIt) {
    const Ref<CCNode> later = New<CCNode>();
    node->RunAction(New<CCCallFunc>([&] {
        later->StopAllActions();
        later->RunAction(New<Recorder>(1, "new"));
    }));
    later->RunAction(New<Recorder>(1, "old"));
    RunFrames();
    EXPECT_THAT(Recorder::calls, ElementsAre("old start", "new start", "new 0"));
}

TEST_F(ActionManagerTest, APausedNewTargetStartsItsActionsButDoesNotStepThem) {
    const Ref<CCNode> other = New<CCNode>();
    Manager()->AddAction(New<Recorder>(1), other, true);
    RunFrames(3);
    EXPECT_THAT(Recorder::calls, ElementsAre("r start"));
    // The first step after the resume still delivers 0, so the three paused frames do not count as
    // elapsed time.
    Manager()->ResumeTarget(other);
    RunFrames();
    EXPECT_THAT(Recorder::calls, ElementsAre("r start", "r 0"));
}

TEST_F(ActionManagerTest, AThrowingActionIsTakenOffAndEveryOtherNodeGoesOn) {
    const Ref<CCNode> later = New<CCNode>();
    node->RunAction(New<Faulty>());
    later->RunAction(New<Recorder>(1));
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("broken step")));
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
    RunFrames(2);
    // No second error in two more frames shows that the faulty action was really taken off and is
    // not tried again.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(Recorder::calls.size(), 3u);

    // A failure in the start reaches the caller of `RunAction`, unlike one in a step, which is
    // collected as an error of the frame. The node must not keep the action that failed to start.
    EXPECT_THROW(node->RunAction(New<Faulty>(true)), InvalidOperationError);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
}

TEST_F(ActionManagerTest, ManyTargetsAreAllSteppedAndAllRemoved) {
    std::vector<Ref<CCNode>> nodes;
    for (int i = 0; i < 300; ++i) {
        nodes.push_back(New<CCNode>());
        nodes.back()->RunAction(New<Recorder>(1));
    }
    RunFrames();
    // 300 starts and 300 first steps.
    EXPECT_EQ(Recorder::calls.size(), 600u);
    ZqActionBehaviour::Clear();
    EXPECT_EQ(nodes[299]->NumberOfRunningActions(), 0);
}

TEST_F(ActionManagerTest, ANodeLivesWhileItRunsAndIsFreedAfterDisposingItselfInItsOwnSequence) {
    Weak<CCNode> watched;
    {
        const Ref<CCNode> temporary = New<CCNode>();
        watched = temporary;
        temporary->Schedule([](float) {});
        temporary->RunAction(New<CCSequence>(
            New<CCDelayTime>(0.1f), New<CCCallFuncN>([](const Ref<CCNode>& target) { target->Dispose(); })));
    }
    // The test's own reference is gone, so the running sequence and the timer are what keep the
    // node alive. The timer has no end of its own, so `Dispose` has to release it too.
    EXPECT_TRUE(watched.StoredObject());
    RunFrames(10);
    EXPECT_FALSE(watched.StoredObject());
}

// The node holds its action as user data and the running action holds its node, which makes a
// ring. It must be broken both when an action finishes and when it is removed: the sequence ends
// by itself after 0.2 s, while the endless repeat goes only through `StopAllActions`.
TEST_F(ActionManagerTest, AnEndedActionAndItsNodeDoNotKeepEachOtherAlive) {
    Weak<CCNode> finishedNode;
    Weak<CCAction> finished;
    Weak<CCNode> removedNode;
    Weak<CCAction> removed;
    {
        const Ref<CCNode> first = New<CCNode>();
        const Ref<CCAction> move =
            New<CCSequence>(New<CCMoveBy>(0.1f, CCPoint(1, 0)), New<CCDelayTime>(0.1f));
        first->SetUserData(move);
        first->RunAction(move);
        finishedNode = first;
        finished = move;

        const Ref<CCNode> second = New<CCNode>();
        const Ref<CCAction> forever = New<CCRepeatForever>(New<CCMoveBy>(0.1f, CCPoint(1, 0)));
        second->SetUserData(forever);
        second->RunAction(forever);
        removedNode = second;
        removed = forever;
    }
    RunFrames(3);
    removedNode->StopAllActions();
    RunFrames(10);
    EXPECT_FALSE(finished.StoredObject());
    EXPECT_FALSE(finishedNode.StoredObject());
    EXPECT_FALSE(removed.StoredObject());
    EXPECT_FALSE(removedNode.StoredObject());
}

TEST_F(ActionManagerTest, RunningMovesAndTimersAllocateNothingPerFrame) {
    std::vector<Ref<CCNode>> nodes;
    int fired = 0;
    for (int i = 0; i < 100; ++i) {
        nodes.push_back(New<CCNode>());
        nodes.back()->CombineGameObject(New<SceneObject>("Dice"));
        nodes.back()->RunAction(New<CCEaseSineInOut>(New<CCMoveBy>(100, CCPoint(100, 0))));
        nodes.back()->Schedule([&](float) { ++fired; }, 0);
        nodes.back()->ScheduleUpdate();
    }
    // Lets first-time allocations happen before the count begins. The moves last 100 s, so none
    // ends during the measured frames.
    RunFrames(2);
    EXPECT_EQ(CountAllocations([] { RunFrames(10); }), 0);
    // Twelve frames were run and a timer does not fire in its first, so each of the 100 timers
    // fired 11 times.
    EXPECT_EQ(fired, 1100);
}

} // namespace
} // namespace Testing
