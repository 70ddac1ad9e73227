#include "core/routines/custom_time_manager.h"
#include "core/routines/routine.h"
#include "core/routines/time_count.h"
#include "core/routines/timer.h"
#include "core/services/services.h"
#include "scene/time.h"
#include "support/engine_test.h"

#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;

std::vector<std::string> trace;

struct Host : ScriptBehaviour {};

class RoutinesTest : public EngineTest {
protected:
    RoutinesTest() { trace.clear(); }
};

Steps TwoNulls() {
    trace.push_back("nested 1");
    co_yield NextFrame;
    trace.push_back("nested 2");
    co_yield NextFrame;
    trace.push_back("nested end");
}

Steps NestedThenOdd() {
    co_yield TwoNulls();
    co_yield Value(42);
    trace.push_back("after odd");
}

TEST_F(RoutinesTest, ARoutineRunsNestedSequencesWithinItsSteps) {
    const Ref<Routine> routine = Routine::StartRoutine(NestedThenOdd());
    routine->Run();
    EXPECT_THAT(trace, ElementsAre("nested 1"));
    routine->Run();
    EXPECT_FALSE(routine->IsFinished());
    routine->Run();
    EXPECT_THAT(trace, ElementsAre("nested 1", "nested 2", "nested end", "after odd"));
    EXPECT_TRUE(routine->IsFinished());

    EXPECT_EQ(Routine::StartRoutine(nullptr), nullptr);
    Routine empty(nullptr);
    empty.Run();
    EXPECT_TRUE(empty.IsFinished());
}

Steps YieldsRoutine(Ref<Routine> inner) {
    co_yield inner;
    trace.push_back("outer end");
}

TEST_F(RoutinesTest, AYieldedRoutineRunsOnItsOwnStack) {
    const auto inner = New<Routine>(TwoNulls());
    Routine outer(YieldsRoutine(inner));
    outer.Run();
    EXPECT_THAT(trace, ElementsAre("nested 1"));
    outer.Run();
    outer.Run();
    EXPECT_TRUE(inner->IsFinished());
    EXPECT_TRUE(outer.IsFinished());
    EXPECT_THAT(trace, ElementsAre("nested 1", "nested 2", "nested end", "outer end"));

    Routine suspended(TwoNulls());
    suspended.SetIsSuspended(true);
    suspended.Run();
    EXPECT_TRUE(trace.size() == 4);
    EXPECT_THROW(suspended.RunUntilIsFinished(), InvalidOperationError);
}

Steps NestedDeep(int levels) {
    if (levels > 0) {
        co_yield NestedDeep(levels - 1);
    }
}

TEST_F(RoutinesTest, RoutinesNestedTooDeeplyAreRefused) {
    Routine shallow(NestedDeep(900));
    shallow.RunUntilIsFinished();
    EXPECT_TRUE(shallow.IsFinished());
    Routine deep(NestedDeep(200'000));
    EXPECT_THROW(deep.RunUntilIsFinished(), InvalidOperationError);
}

Steps WaitsASecond() {
    co_yield WaitSeconds(1.0f);
    trace.push_back("waited");
}

TEST_F(RoutinesTest, TheEngineHonoursAWaitThatStepsByHandSkip) {
    Routine byHand(WaitsASecond());
    byHand.Run();
    EXPECT_THAT(trace, ElementsAre("waited"));

    trace.clear();
    const Ref<Host> host = Spawn<Host>();
    const Ref<OvaneRoutine> run = OvaneRoutine::StartRoutine(*host, WaitsASecond());
    RunFrames(29);
    EXPECT_TRUE(trace.empty());
    RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("waited"));
    EXPECT_TRUE(run->IsFinished());
    EXPECT_TRUE(run->EngineRoutine()->IsDone());

    const Ref<OvaneRoutine> bodiless = OvaneRoutine::StartRoutine(*host, nullptr);
    EXPECT_TRUE(bodiless->IsFinished());
}

TEST_F(RoutinesTest, WaitsCountFramesAndScaledTime) {
    Routine noFrames(Routine::WaitForNumberOfFrames(0));
    noFrames.Run();
    EXPECT_TRUE(noFrames.IsFinished());

    const Ref<Host> host = Spawn<Host>();
    const RoutineHandle frames = host->StartRoutine(Routine::WaitForNumberOfFrames(2));
    const RoutineHandle instant = host->StartRoutine(Routine::WaitForSeconds(0));
    const RoutineHandle second = host->StartRoutine(Routine::WaitForSeconds(1));
    EXPECT_TRUE(instant->IsDone());
    RunFrames(2);
    EXPECT_TRUE(frames->IsDone());
    Time::SetTimeScale(0);
    RunFrames(60);
    EXPECT_FALSE(second->IsDone());
    Time::SetTimeScale(1);
    RunFrames(31);
    EXPECT_TRUE(second->IsDone());
}

TEST_F(RoutinesTest, TheShortcutsCallTheirTaskWhenDue) {
    const Ref<Host> host = Spawn<Host>();
    int now = 0;
    int later = 0;
    int thrice = 0;
    int never = 0;
    int forever = 0;
    int asked = 0;
    OvaneRoutine::ProcessNextFrame(host, [&] { ++now; }, 0);
    EXPECT_EQ(now, 1);
    OvaneRoutine::ProcessNextFrame(host, [&] { ++later; }, 2);
    OvaneRoutine::ProcessTimerTask(host, 0.5f, [&] { ++thrice; }, 3);
    OvaneRoutine::ProcessTimerTask(host, 0.5f, [&] { ++never; }, 0);
    OvaneRoutine::ProcessTimerTask(host, 0.5f, [&] { ++never; }, -2);
    OvaneRoutine::ProcessTimerTaskWithDelay(host, 0.5f, [&] { ++forever; }, -1, 1);
    OvaneRoutine::ProcessUntil(host, [&] { return ++asked > 0; });
    OvaneRoutine::ProcessDelay(nullptr, 0, [&] { ++never; });
    EXPECT_EQ(thrice, 1);
    EXPECT_EQ(asked, 1);
    RunFrames(1);
    EXPECT_EQ(later, 0);
    RunFrames(1);
    EXPECT_EQ(later, 1);
    RunFrames(28);
    EXPECT_EQ(thrice, 3);
    EXPECT_EQ(forever, 1);
    RunFrames(60);
    EXPECT_EQ(thrice, 3);
    EXPECT_EQ(forever, 5);
    Destroy(host);
    RunFrames(60);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(asked, 1);
}

TEST_F(RoutinesTest, AScaledTimerDropsTheOvershootAndAStoppedOneGoes) {
    Time::SetFrameStep(0.4f);
    const auto target = New<SceneObject>("Clock");
    int fired = 0;
    const Ref<Timer> timer = Timer::StartTimer(
        target,
        [&](Ref<Object> sender, Ref<ZqEventArgs> args) {
            EXPECT_EQ(sender, timer);
            EXPECT_TRUE(args);
            ++fired;
        },
        1.0f, true, false);
    RunFrames(2);
    EXPECT_EQ(fired, 0);
    RunFrames(1);
    EXPECT_EQ(fired, 1);
    RunFrames(2);
    EXPECT_EQ(fired, 1);
    RunFrames(1);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(timer->GetCurrentTimeString(), "01.00");

    timer->StopTimer();
    RunFrames(1);
    EXPECT_FALSE(timer);
    EXPECT_EQ(Timer::StartTimer(nullptr, {}, 1, false, false), nullptr);
}

TEST_F(RoutinesTest, ARealTimeTimerFiresAfterMoreThanItsInterval) {
    Time::SetFrameStep(0.25f);
    const auto target = New<SceneObject>("Clock");
    int fired = 0;
    const Ref<Timer> timer =
        Timer::StartTimer(target, [&](Ref<Object>, Ref<ZqEventArgs>) { ++fired; }, 0.5f, false, true);
    RunFrames(2);
    EXPECT_EQ(fired, 0);
    RunFrames(1);
    EXPECT_EQ(fired, 1);
    RunFrames(1);
    EXPECT_FALSE(timer);
}

TEST_F(RoutinesTest, ATimerWhoseHandlerFailsIsSettledBeforeTheErrorGoesOn) {
    Time::SetFrameStep(0.25f);
    const struct {
        bool repeat;
        bool isRealTime;
        int firings;
    } cases[] = {{false, false, 1}, {false, true, 1}, {true, false, 6}, {true, true, 4}};
    for (const auto& timing : cases) {
        int fired = 0;
        const Ref<SceneObject> clock = New<SceneObject>("Clock");
        const Ref<Timer> timer = Timer::StartTimer(
            clock,
            [&](Ref<Object>, Ref<ZqEventArgs>) {
                ++fired;
                throw std::runtime_error("the handler failed");
            },
            0.5f, timing.repeat, timing.isRealTime);
        RunFrames(12);
        EXPECT_EQ(fired, timing.firings) << "repeat " << timing.repeat << ", real time " << timing.isRealTime;
        EXPECT_EQ(static_cast<bool>(timer), timing.repeat);
        EXPECT_EQ(TakeErrors().size(), static_cast<std::size_t>(timing.firings));
        DestroyImmediate(clock);
    }
}

TEST_F(RoutinesTest, AOneShotTimerThatItsHandlerRestartsRunsAgain) {
    Time::SetFrameStep(0.25f);
    int fired = 0;
    Ref<Timer> timer;
    timer = Timer::StartTimer(
        New<SceneObject>("Clock"),
        [&](Ref<Object>, Ref<ZqEventArgs>) {
            if (++fired < 3) {
                timer->StartTimer();
            }
        },
        0.5f, false, false);
    RunFrames(12);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer);
}

TEST_F(RoutinesTest, ATimerWhoseHandlerDestroysItsObjectOrItselfEndsQuietly) {
    Time::SetFrameStep(0.25f);
    for (const bool destroysObject : {true, false}) {
        int fired = 0;
        Ref<Timer> timer;
        const Ref<SceneObject> clock = New<SceneObject>("Clock");
        timer = Timer::StartTimer(
            clock,
            [&](Ref<Object>, Ref<ZqEventArgs>) {
                ++fired;
                destroysObject ? Destroy(clock) : Destroy(timer);
            },
            0.5f, true, false);
        RunFrames(12);
        EXPECT_EQ(fired, 1) << destroysObject;
        EXPECT_FALSE(timer) << destroysObject;
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(RoutinesTest, TheSharedActionListRunsOncePerComponent) {
    using Extensions::TimeCount;
    using Extensions::TimeCountActionMgr;
    const Ref<TimeCountActionMgr> actions = TimeCountActionMgr::getInstance();
    int runs = 0;
    int added = 0;
    const Action counter = [&] { ++runs; };
    const Action adder = [&] { actions->addAction(Action([&] { ++added; })); };
    actions->addAction(counter);
    actions->addAction(counter);
    actions->addAction(adder);
    const auto object = New<SceneObject>("Counter");
    object->AddComponent<TimeCount>();
    RunFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(added, 1);
    actions->removeAction(adder);
    object->AddComponent<TimeCount>();
    RunFrames(1);
    EXPECT_EQ(runs, 3);
}

class TimeScaleTest : public EngineTest {
protected:
    TimeScaleTest() : time(Spawn<CustomTimeManager>("System")) {
        time->StartRoutine(time->Initialize());
        RunFrames(1);
    }

    Ref<CustomTimeManager> time;
};

TEST_F(TimeScaleTest, TheScaleIsClampedAndTinyScalesPause) {
    EXPECT_EQ(Services::GetService<CustomTimeManager>(), time);
    struct Case {
        float set;
        float scale;
        float engine;
        bool isPaused;
    };
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{5, 3, 3, false}, Case{-1, 0, 0, true}, Case{0.0005f, 0, 0.0005f, true},
                          Case{0.5f, 0.5f, 0.5f, false}, Case{notANumber, 0, 0, true}}) {
        time->SetScale(c.set);
        EXPECT_EQ(time->Scale(), c.scale) << c.set;
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.engine) << c.set;
        EXPECT_EQ(time->IsPaused(), c.isPaused) << c.set;
    }
}

TEST_F(TimeScaleTest, PausesFadeInRealTime) {
    time->Pause(0);
    EXPECT_TRUE(time->IsPaused());
    EXPECT_FALSE(time->WillPause());
    time->Play(0, 1);

    time->Pause(1);
    EXPECT_TRUE(time->WillPause());
    RunFrames(15);
    EXPECT_NEAR(time->Scale(), 0.5f, 0.05f);
    EXPECT_TRUE(time->IsFading());
    ASSERT_TRUE(RunUntil([&] { return time->IsPaused(); }, 5));
    RunFrames(2);
    EXPECT_FALSE(time->WillPause());
    EXPECT_FALSE(time->IsFading());

    time->Play(0, 1);
    time->Pause(1);
    RunFrames(5);
    time->TogglePause(0.5f, 2);
    EXPECT_FALSE(time->WillPause());
    RunFrames(20);
    EXPECT_FLOAT_EQ(time->Scale(), 2);
    EXPECT_FALSE(time->IsFading());
}

TEST_F(TimeScaleTest, FadesEndAtTheClampedTargetHoweverSlow) {
    time->FadeTo(5, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !time->IsFading(); }, 5));
    EXPECT_FLOAT_EQ(time->Scale(), 3);

    time->Pause(0);
    time->FadeTo(0.01f, 600);
    RunFrames(60);
    EXPECT_TRUE(time->IsFading());
    time->FadeTo(0.5f, 1);
    ASSERT_TRUE(RunUntil([&] { return !time->IsFading(); }, 5));
    EXPECT_FLOAT_EQ(time->Scale(), 0.5f);

    time->Pause(0);
    time->FadeTo(1, 1000);
    EXPECT_TRUE(RunUntil([&] { return time->Scale() > 0; }, 5));

    // Times and targets that are not numbers end at once, or fade to the lowest scale, instead of for ever.
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    time->FadeTo(2, notANumber);
    EXPECT_FALSE(time->IsFading());
    EXPECT_FLOAT_EQ(time->Scale(), 2);
    time->FadeTo(notANumber, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !time->IsFading(); }, 5));
    EXPECT_TRUE(time->IsPaused());
    time->AutoPlay(notANumber, 0.5f, notANumber);
    EXPECT_FLOAT_EQ(time->Scale(), 0.5f);
    EXPECT_TRUE(RunUntil([&] { return !time->IsFading() && time->Scale() == 1; }, 5));
}

TEST_F(TimeScaleTest, AutoPlayReturnsToNormalUnlessPlayed) {
    time->AutoPlay(0.5f, 0.2f, 2);
    RunFrames(16);
    EXPECT_FLOAT_EQ(time->Scale(), 0.2f);
    RunFrames(55);
    EXPECT_FLOAT_EQ(time->Scale(), 0.2f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(time->Scale(), 1);

    time->AutoPlay(0.5f, 0.2f, 2);
    RunFrames(30);
    time->Play(0, 0.7f);
    RunFrames(120);
    EXPECT_FLOAT_EQ(time->Scale(), 0.7f);
}

} // namespace
} // namespace Testing
