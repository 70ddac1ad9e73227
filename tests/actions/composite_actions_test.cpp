/*
 * Exercises composite, timing and instant actions through what they leave behind: call counts,
 * recorded events, object positions and the number of actions a node still runs. Control takes one
 * of two paths. Either a node gets the action through RunAction and RunFrames moves it on frame by
 * frame, or the test calls StartWithTarget and then Update with a fraction of the action's time.
 * Counters are captured by reference and Recorder::calls is static, so a test that reads the list
 * after earlier use has to clear it first. Other tests build trees that are too deep or that
 * contain themselves, and expect the building call to throw.
 */
#include "actions/action_fixture.h"
#include "actions/composite/cc_follow.h"
#include "actions/composite/cc_repeat.h"
#include "actions/composite/cc_sequence.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/eases/cc_curve_eases.h"
#include "actions/instant/cc_call_func.h"
#include "actions/instant/cc_flip.h"
#include "actions/instant/cc_place.h"
#include "actions/instant/cc_visibility_actions.h"
#include "actions/interval/cc_amplitude.h"
#include "actions/interval/cc_move.h"
#include "core/log/diagnostic.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqAction;
using testing::ElementsAre;

class CompositeActionsTest : public ActionTest {
protected:
    // The action keeps a reference to the caller's counter, so the counter has to outlive every
    // run of the action.
    static Ref<CCFiniteTimeAction> Call(int& count) {
        return New<CCCallFunc>([&count] { ++count; });
    }
};

TEST_F(CompositeActionsTest, RepeatedMovesNeverStepBackAndEndOnTheirSum) {
    for (const int times : {10, 12}) {
        const Ref<CCNode> mover = New<CCNode>();
        const Ref<SceneObject> dice = New<SceneObject>("Dice");
        mover->CombineGameObject(dice);
        mover->RunAction(New<CCRepeat>(New<CCMoveBy>(0.5f, CCPoint(100, 0)), times));
        float last = 0;
        // Each half-second pass gets 16 frames, so ten passes get 160, and the action must have
        // left the node's running list by then.
        for (int frame = 0; frame < 16 * times; ++frame) {
            RunFrames();
            const float x = dice->transform().LocalPosition().x;
            // Equality is allowed because a frame after the end moves nothing; a drop would mean
            // that a pass restarted behind the place where the last one stopped.
            ASSERT_GE(x, last) << times << " passes, frame " << frame;
            last = x;
        }
        // The comparison is exact: rounding in the separate passes must not add up, so ten moves
        // of 100 end on 1000 and not beside it.
        EXPECT_EQ(last, 100.0f * static_cast<float>(times));
        EXPECT_EQ(mover->NumberOfRunningActions(), 0);
    }
}

TEST_F(CompositeActionsTest, ASequenceSplitsItsTimeBetweenItsChildren) {
    const Ref<CCSequence> sequence = New<CCSequence>(New<Recorder>(1, "a"), New<Recorder>(3, "b"));
    sequence->StartWithTarget(node);
    // The children last 1 and 3 seconds, so the first owns the first quarter of the time. At 0.5
    // it is already over and gets its final 1 and its stop, before the second starts at (0.5 -
    // 0.25) / 0.75 = 0.3333.
    sequence->Update(0.5f);
    EXPECT_THAT(Recorder::calls, ElementsAre("a start", "a 1", "a stop", "b start", "b 0.3333333"));
    EXPECT_EQ(sequence->Duration(), 4.0f);

    // A list of one child keeps that child's duration, while an empty list is refused by the
    // constructor.
    const Ref<CCSequence> single = New<CCSequence>(std::vector<Ref<CCFiniteTimeAction>>{New<Recorder>(2)});
    EXPECT_EQ(single->Duration(), 2.0f);
    EXPECT_THROW(CCSequence(std::vector<Ref<CCFiniteTimeAction>>{}), RangeError);
}

TEST_F(CompositeActionsTest, ATreeOfActionsTooDeepToStepIsRefusedWhenItIsBuilt) {
    int calls = 0;
    const auto callsOf = [&](std::size_t count) {
        std::vector<Ref<CCFiniteTimeAction>> actions;
        for (std::size_t i = 0; i < count; ++i) {
            actions.push_back(New<CCCallFunc>([&] { ++calls; }));
        }
        return actions;
    };
    // A list adds about one level of depth for each child, so 900 children come close to the limit
    // and still run.
    node->RunAction(New<CCSequence>(callsOf(900)));
    RunFrames(3);
    EXPECT_EQ(calls, 900);
    node->RunAction(New<CCSpawn>(callsOf(900)));
    RunFrames(3);
    // This is a lower bound because a spawn may call an instant child more than once; the spawn of
    // two callbacks further down counts 2 for each.
    EXPECT_GE(calls, 1800);
    // The refusal comes from the constructor, before the action ever reaches a node.
    EXPECT_THROW(New<CCSequence>(callsOf(200'000)), RangeError);
    EXPECT_THROW(New<CCSpawn>(callsOf(200'000)), RangeError);

    // A delay under 1000 wrappers is still accepted, and it is the 1001st wrapper that throws.
    Ref<CCActionInterval> wrapped = New<CCDelayTime>(1);
    for (int level = 0; level < 1000; ++level) {
        wrapped = New<CCRepeatForever>(wrapped);
    }
    EXPECT_THROW(New<CCRepeatForever>(wrapped), RangeError);
}

TEST_F(CompositeActionsTest, AnActionInsideAnotherGrowsOnlyWhileEveryTreeThatHoldsItStaysWithinTheLimit) {
    const auto call = [] { return New<CCCallFunc>([] {}); };
    std::vector<Ref<CCFiniteTimeAction>> calls;
    for (int i = 0; i < 900; ++i) {
        calls.push_back(call());
    }
    // The handles to the inner actions are kept, because the test changes them after the outer
    // sequence has taken them in.
    const Ref<CCSequence> deep = New<CCSequence>(calls);
    const Ref<CCSequence> inner = New<CCSequence>(call(), call());
    const Ref<CCRepeat> repeat = New<CCRepeat>(call(), 2u);
    const Ref<CCSequence> outer = New<CCSequence>(inner, repeat);
    // A repeat held in a sequence takes an inner action of two levels, and a held sequence a deep one.
    EXPECT_NO_THROW(repeat->SetInnerAction(New<CCSequence>(call(), call())));
    // The outer sequence already holds this action, so giving it a child of some 900 levels
    // deepens the outer tree too.
    EXPECT_TRUE(inner->InitOneTwo(deep, call()));
    // The outer tree is now some 900 levels deep; wrappers above it count too, up to the limit.
    Ref<CCActionInterval> top = outer;
    for (int level = 0; level < 97; ++level) {
        top = New<CCRepeatForever>(top);
    }
    // With 97 wrappers the tree still fits and with 100 it does not. Any of the three constructors
    // may be the one that throws, so the test does not fix the exact limit.
    EXPECT_THROW(New<CCRepeatForever>(New<CCRepeatForever>(New<CCRepeatForever>(top))), RangeError);
    // A held action that would push one of its trees past the limit is refused, and the tree still runs.
    Ref<CCActionInterval> tall = New<CCSequence>(deep, call());
    // This tree has roughly 950 levels, which is allowed on its own but not beneath the 97
    // wrappers that already stand above the outer sequence.
    for (int level = 0; level < 50; ++level) {
        tall = New<CCRepeatForever>(tall);
    }
    EXPECT_THROW(repeat->SetInnerAction(tall), RangeError);
    EXPECT_THROW(inner->InitOneTwo(tall, call()), RangeError);
    // The same tall action fits into a sequence that nothing holds, which shows that the refusals
    // above came from the levels over the held actions.
    EXPECT_NO_THROW(New<CCSequence>(call(), call())->InitOneTwo(tall, call()));
    node->RunAction(top);
    RunFrames(3);
}

TEST_F(CompositeActionsTest, ACopyIntoAHeldActionCannotCarryItsTreePastTheLimit) {
    Ref<CCActionInterval> chain = New<CCDelayTime>(1);
    for (int level = 0; level < 1000; ++level) {
        chain = New<CCRepeatForever>(chain);
    }
    const Ref<CCRepeatForever> held = New<CCRepeatForever>(New<CCDelayTime>(1));
    const Ref<CCRepeatForever> holder = New<CCRepeatForever>(held);
    // The chain is as deep as an action may be, and the holder adds one more level above the
    // target of the copy.
    EXPECT_THROW(chain->Copy(held), RangeError);
    EXPECT_TRUE(held->InnerAction().As<CCDelayTime>()) << "a refused copy leaves the action as it was";
    // Into an action that nothing holds, the same copy is whole, and a copy made anew is held by nothing.
    const Ref<CCRepeatForever> free = New<CCRepeatForever>(New<CCDelayTime>(1));
    EXPECT_NO_THROW(chain->Copy(free));
    EXPECT_TRUE(free->InnerAction().As<CCRepeatForever>());
    // One more wrapper is refused, so the copy did bring over the full depth of the chain.
    EXPECT_THROW(New<CCRepeatForever>(free), RangeError);
    const Ref<CCRepeatForever> copy = held->Copy().As<CCRepeatForever>();
    EXPECT_NO_THROW(chain->Copy(copy));
    node->RunAction(holder);
    RunFrames(2);
}

TEST_F(CompositeActionsTest, ARepeatOfTheLargestCountWalksABoundedNumberOfPassesWhenItsTimeJumps) {
    // Both ways of jumping are tried with ten million passes and with 4294967295, the largest
    // value of a 32-bit unsigned count.
    const struct {
        const char* jump;
        std::uint32_t times;
        bool eased;
    } cases[] = {{"a speed of 1e30", 10'000'000u, false},
                 {"an ease past 1", 10'000'000u, true},
                 {"a speed of 1e30", 4294967295u, false},
                 {"an ease past 1", 4294967295u, true}};
    for (const auto& [jump, times, eased] : cases) {
        int passes = 0;
        const Ref<CCRepeat> repeat = New<CCRepeat>(New<CCSequence>(New<CCDelayTime>(1), Call(passes)), times);
        if (eased) {
            const Ref<CCEaseBackOut> ease = New<CCEaseBackOut>(repeat);
            ease->StartWithTarget(node);
            // At 0.7 the curve has already risen above 1, so a single update sends the repeat past
            // its end.
            ease->Update(0.7f);
        } else {
            node->RunAction(New<CCSpeed>(repeat, 1e30f));
            RunFrames(3);
        }
        // The callback closes each inner sequence and so counts the passes really walked. At most
        // 2002 may be walked even when millions are due, and the repeat must still report that it
        // is done.
        ASSERT_LE(passes, 2 * 1001) << jump << ", " << times << " passes";
        EXPECT_TRUE(repeat->IsDone()) << jump << ", " << times << " passes";
    }
}

TEST_F(CompositeActionsTest, CallbacksInSequencesRunOnceAtTheirTime) {
    int first = 0;
    int last = 0;
    node->RunAction(New<CCSequence>(Call(first), New<CCDelayTime>(1)));
    node->RunAction(New<CCSequence>(New<CCDelayTime>(1), Call(last)));
    RunFrames();
    EXPECT_EQ(first, 1);
    // Thirty frames have now run and the one-second delay is not over; it ends within the next
    // two.
    RunFrames(29);
    EXPECT_EQ(last, 0);
    RunFrames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
}

TEST_F(CompositeActionsTest, ASequenceWithARepeatEndsAndOneWithAForeverRepeatDoesNot) {
    int after = 0;
    node->RunAction(New<CCSequence>(New<CCRepeat>(New<CCDelayTime>(0.1f), 2), Call(after)));
    RunFrames(12);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);

    int passes = 0;
    // Here the forever repeat comes last, so the sequence never finishes and stays in the node's
    // list while the passes go on.
    node->RunAction(New<CCSequence>(
        New<CCDelayTime>(0.1f),
        New<CCRepeatForever>(New<CCSequence>(New<CCDelayTime>(0.1f), Call(passes)).As<CCActionInterval>())));
    RunFrames(40);
    EXPECT_GE(passes, 8);
    EXPECT_EQ(node->NumberOfRunningActions(), 1);

    int skipped = 0;
    const Ref<CCNode> other = New<CCNode>();
    // As the first child, a forever repeat does not hold the sequence back: the callback behind it
    // has run by the second frame.
    other->RunAction(New<CCSequence>(New<CCRepeatForever>(New<Recorder>(1)), Call(skipped)));
    RunFrames(2);
    EXPECT_EQ(skipped, 1);
}

TEST_F(CompositeActionsTest, RepeatsOfInstantActions) {
    int calls = 0;
    node->RunAction(New<CCRepeat>(Call(calls), 3));
    int shown = 0;
    const Ref<CCNode> other = New<CCNode>();
    other->RunAction(New<CCRepeat>(New<CCCallFuncN>([&](const Ref<CCNode>&) { ++shown; }), 1));
    RunFrames(4);
    // A repeat of a callback calls it one time fewer than its count: 3 gives 2 calls, and 1 gives
    // none.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(shown, 0);

    Recorder::calls.clear();
    const Ref<CCRepeat> shows = New<CCRepeat>(New<InstantRecorder>("show"), 3);
    node->RunAction(shows->Copy());
    RunFrames(3);
    // Starts are not reduced in that way: a count of 3 starts the inner action three times, and
    // the count survives the copy.
    EXPECT_EQ(std::count(Recorder::calls.begin(), Recorder::calls.end(), "show start"), 3);
}

TEST_F(CompositeActionsTest, ForeverCarriesThePassOvershootIntoTheNext) {
    const Ref<Recorder> inner = New<Recorder>(1);
    node->RunAction(New<CCRepeatForever>(inner));
    for (int i = 0; i < 5; ++i) {
        // The repeat was given no tag, and -1 finds it. The first Step only begins the timing, so
        // five steps advance 4 * 0.3 = 1.2 seconds; one pass uses 1, and 0.2 must carry over.
        node->GetActionByTag(-1)->Step(0.3f);
    }
    EXPECT_NEAR(inner->Elapsed(), 0.2f, 1e-5f);
}

TEST_F(CompositeActionsTest, SpawnsAndParallelsPadTheirShorterBranches) {
    int f = 0;
    int g = 0;
    node->RunAction(New<CCSpawn>(Call(f), Call(g)));
    RunFrames(3);
    EXPECT_EQ(f, 2);
    EXPECT_EQ(g, 2);

    const Ref<CCSpawn> spawn = New<CCSpawn>(New<Recorder>(2, "long"), New<Recorder>(0.5f, "short"));
    EXPECT_EQ(spawn->Duration(), 2.0f);
    const Ref<CCParallel> parallel = New<CCParallel>(
        std::vector<Ref<CCFiniteTimeAction>>{New<Recorder>(1), New<Recorder>(2), New<Recorder>(3)});
    EXPECT_EQ(parallel->Duration(), 3.0f);
    // The one-second branch is wrapped in a sequence that fills it up to the longest branch. The
    // three-second branch needs no filling and stays unwrapped.
    EXPECT_EQ(parallel->Actions()[0]->Duration(), 3.0f);
    EXPECT_TRUE(parallel->Actions()[0].As<CCSequence>());
    EXPECT_FALSE(parallel->Actions()[2].As<CCSequence>());
}

TEST_F(CompositeActionsTest, SpeedReverseTimeAndTargetedActions) {
    node->RunAction(New<CCSpeed>(New<CCMoveBy>(2, CCPoint(60, 0)), 2));
    // Two seconds at double speed take one second, which 31 frames cover.
    RunFrames(31);
    EXPECT_EQ(object->transform().LocalPosition().x, 60);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);

    node->SetPosition({0, 0});
    node->RunAction(New<CCReverseTime>(New<CCMoveTo>(1, CCPoint(30, 0))));
    RunFrames();
    // Reversed time begins at the end of the move, so the first frame already shows its
    // destination.
    EXPECT_EQ(object->transform().LocalPosition().x, 30);

    const Ref<CCNode> forced = New<CCNode>();
    const Ref<SceneObject> elsewhere = New<SceneObject>("Elsewhere");
    forced->CombineGameObject(elsewhere);
    node->StopAllActions();
    node->RunAction(New<CCTargetedAction>(forced, New<CCPlace>(CCPoint(5, 6))));
    // The node runs the action, but the place acts on the other target, and does so within
    // RunAction before any frame.
    EXPECT_EQ(elsewhere->transform().LocalPosition(), Vector3(5, 6, 0));
}

TEST_F(CompositeActionsTest, AnActionIsNeverMadeToRunItself) {
    const auto move = [] { return New<CCMoveBy>(1, CCPoint(30, 0)); };
    const auto repeat = New<CCRepeat>(move(), 2);
    const auto forever = New<CCRepeatForever>(move());
    const auto sequence = New<CCSequence>(move(), move());
    const auto spawn = New<CCSpawn>(move(), move());
    const auto targeted = New<CCTargetedAction>(node, move());
    const auto ease = New<CCEaseSineIn>(move());
    const auto amplitude = New<CCAccelAmplitude>(move(), 1);
    // Each entry tries to make an action reach itself, directly or through other actions. The
    // error is an ArgumentError, unlike the RangeError for excessive depth.
    const std::vector<std::pair<std::string, std::function<void()>>> cycles = {
        {"repeat of itself", [&] { repeat->SetInnerAction(repeat); }},
        {"repeat of a sequence that holds it",
         [&] { repeat->InitWithAction(New<CCSequence>(repeat, move()), 2); }},
        {"forever of an ease of itself", [&] { forever->InitWithAction(New<CCEaseSineOut>(forever)); }},
        {"sequence that starts with itself", [&] { sequence->InitOneTwo(sequence, move()); }},
        {"sequence of a parallel that holds it",
         [&] {
             sequence->InitOneTwo(move(), New<CCParallel>(std::vector<Ref<CCFiniteTimeAction>>{sequence}));
         }},
        {"spawn of its own reverse in time", [&] { spawn->InitOneTwo(move(), New<CCReverseTime>(spawn)); }},
        {"targeted action of a repeat of itself",
         [&] { targeted->InitWithTarget(node, New<CCRepeat>(targeted, 2)); }},
        {"ease of a forever of itself", [&] { ease->InitWithAction(New<CCRepeatForever>(ease)); }},
        {"amplitude of a sequence that holds it",
         [&] { amplitude->InitWithAction(New<CCSequence>(move(), amplitude), 1); }},
        {"copy into an action that it runs", [&] { New<CCSequence>(sequence, move())->Copy(sequence); }},
    };
    for (const auto& [name, makeCycle] : cycles) {
        EXPECT_THROW(makeCycle(), ArgumentError) << name;
    }

    // The same objects run after their refused changes; one left half changed would spoil the
    // distance or never end.
    node->RunAction(New<CCSpawn>(
        std::vector<Ref<CCFiniteTimeAction>>{repeat, sequence, spawn, targeted, ease, amplitude}));
    const Ref<CCNode> other = New<CCNode>();
    other->RunAction(forever);
    // The longest of these actions take two seconds, about 60 frames.
    RunFrames(62);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
    // Two moves each in the repeat, the sequence and the spawn, one in each of the other three.
    EXPECT_NEAR(object->transform().LocalPosition().x, 9 * 30, 1e-3f);
    EXPECT_EQ(other->NumberOfRunningActions(), 1);
    EXPECT_GT(other->Position().X, 30);
}

TEST_F(CompositeActionsTest, InstantActionsActWhenStartedOrUpdated) {
    node->RunAction(New<CCHide>());
    EXPECT_FALSE(object->ActiveSelf());
    node->RunAction(New<CCToggleVisibility>());
    EXPECT_TRUE(object->ActiveSelf());
    node->RunAction(New<CCPlace>(CCPoint(10, 20)));
    EXPECT_EQ(object->transform().LocalPosition(), Vector3(10, 20, 0));

    int called = 0;
    node->RunAction(Call(called));
    // Unlike the hide and the place, a callback does nothing when it is started and waits for its
    // first update.
    EXPECT_EQ(called, 0);
    RunFrames();
    EXPECT_EQ(called, 1);

    // Flipping needs a sprite; on a plain node the error comes out of RunAction itself.
    EXPECT_THROW(node->RunAction(New<CCFlipY>(true)), InvalidOperationError);
    const Ref<CCSprite> sprite = New<CCSprite>();
    sprite->RunAction(New<CCFlipX>(true)->Copy());
    EXPECT_TRUE(sprite->FlipX());
    sprite->RunAction(New<CCFlipX>(true)->Reverse());
    EXPECT_FALSE(sprite->FlipX());

    int after = 0;
    // An exception in a callback is written to the log and does not stop the sequence, so the next
    // callback still runs.
    node->RunAction(
        New<CCSequence>(New<CCCallFunc>([] { throw InvalidOperationError("oops"); }), Call(after)));
    RunFrames(2);
    EXPECT_EQ(after, 1);
    EXPECT_THAT(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()),
                testing::HasSubstr(": CCCallFunc Error:oops"));
}

TEST_F(CompositeActionsTest, FollowKeepsTheFollowedNodeInTheMiddle) {
    const Ref<CCNode> followed = New<CCNode>();
    followed->SetPosition({100, 50});
    node->RunAction(New<CCFollow>(followed, CCRect::Zero()));
    RunFrames();
    // The object moves against the followed node: 667 - 100 = 567 and 375 - 50 = 325.
    EXPECT_EQ(object->transform().LocalPosition(), Vector3(567, 325, 0));
}

} // namespace
} // namespace Testing
