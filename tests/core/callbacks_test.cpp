/*
 * Checks the callback helpers and the two event sources built on delegates. ZqCallback binds
 * arguments to a function, limits it to one call or guards it so that an exception ends up in the
 * Diagnostic log. EventManager and VisualFSMHandler both wrap an Event in EventRaiseEventArgs and
 * pass it to their listeners with themselves as sender. The guarded calls swallow what an action
 * throws, while Notify lets a listener's exception through to its caller.
 */
#include "animation/animator.h"
#include "bundle/bundle.h"
#include "core/callbacks/event_manager.h"
#include "core/callbacks/visual_fsm_handler.h"
#include "core/callbacks/zq_callback.h"
#include "core/log/diagnostic.h"
#include "core/services/services.h"
#include "runtime/text.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;

using CallbacksTest = EngineTest;

TEST_F(CallbacksTest, ClosuresCallWithTheArgumentsTheyWereMadeWith) {
    std::vector<std::string> calls;
    // The argument is stored in the closure, so it can be called again and passes 7 each time.
    const ZqCallback::FunVoid seven =
        ZqCallback::CreateClosures(7, ZqCallback::FunInt([&](int p) { calls.push_back(std::to_string(p)); }));
    seven();
    seven();
    // 2 to the power of 40 does not fit in 32 bits, so a narrowing anywhere on the way would
    // change the text that is recorded.
    ZqCallback::CreateClosures(std::int64_t(1) << 40, -2,
                               ZqCallback::FunTwoLong([&](std::int64_t a, std::int64_t b) {
                                   calls.push_back(std::to_string(a) + "," + std::to_string(b));
                               }))();
    ZqCallback::CreateClosures(Value("x"),
                               ZqCallback::FunObject([&](Value o) { calls.push_back(o.ToString()); }))();
    EXPECT_THAT(calls, ElementsAre("7", "7", "1099511627776,-2", "x"));
    // An empty function behind bound arguments throws, unlike the empty actions in the next test,
    // which do nothing.
    EXPECT_THROW(ZqCallback::CreateClosures(1, ZqCallback::FunInt())(), NullReferenceError);
}

TEST_F(CallbacksTest, AOneCallClosureCallsOnce) {
    int calls = 0;
    const ZqCallback::FunVoid once = ZqCallback::CreateClosuresForOneCall([&] { ++calls; });
    once();
    once();
    once();
    EXPECT_EQ(calls, 1);

    // Empty actions are accepted with and without a parameter. An exception from any of these
    // lines would fail the test.
    ZqCallback::CreateActionVoid({})();
    ZqCallback::CreateAction({})(Value(3));
    ZqCallback::Call({});
}

TEST_F(CallbacksTest, AGuardedCallLogsWhatItsActionThrows) {
    ZqCallback::CallActionWithTryCatch(Action([] { throw InvalidOperationError("no stage"); }));
    ZqCallback::CallActionWithTryCatch(ZqCallback::ObjectAction([](Value) { throw RangeError("bad"); }),
                                       Value());
    // An empty action is an error to the guarded call too, and makes the third entry in the log.
    ZqCallback::CallActionWithTryCatch(Action());
    // Each entry takes three lines here, the message, "StackTrace:" and one more, so the messages
    // stand at 0, 3 and 6. The empty Value prints as nothing, which leaves "param:" at the end of
    // its line.
    const std::vector<std::string> lines = Split(ReadFile(Diagnostic::CurrentFilePath()), "\n");
    EXPECT_THAT(lines[0], HasSubstr(": [CallActionWithTryCatch] Error:no stage"));
    EXPECT_EQ(lines[1], "StackTrace:");
    EXPECT_THAT(lines[3], HasSubstr(": [CallActionWithTryCatch] Error:bad param:"));
    EXPECT_THAT(lines[3], testing::EndsWith("param:"));
    EXPECT_THAT(lines[6], HasSubstr("[CallActionWithTryCatch] Error:"));
    EXPECT_EQ(Diagnostic::MaxErrorCount(), 997);
}

TEST_F(CallbacksTest, TheEventManagerRelaysEventsInOrder) {
    const Ref<EventManager> manager = Spawn<EventManager>("System");
    manager->StartRoutine(manager->Initialize());
    // The service can be found right after the routine is started, with no frame run in between.
    const Ref<IEventService> service = Services::GetService<IEventService>();
    ASSERT_EQ(service, manager);
    const auto event = New<ZqFrame::Event>("OnStateEnter", std::vector<Value>{1, "two"});
    // Nobody listens yet, so this event is dropped: the listeners added below must receive only
    // the second one.
    service->Notify(event);

    std::vector<Ref<EventRaiseEventArgs>> received;
    for (int i = 0; i < 2; ++i) {
        service->AddEventRaise([&](Ref<Object> sender, Ref<EventRaiseEventArgs> args) {
            EXPECT_EQ(sender, manager);
            received.push_back(args);
        });
    }
    service->Notify(event);
    ASSERT_EQ(received.size(), 2u);
    // Both listeners get the very same arguments object, so a change made by one would be seen by
    // the next.
    EXPECT_EQ(received[0], received[1]);
    EXPECT_EQ(received[0]->RaisedEvent->EventName, "OnStateEnter");

    service->AddEventRaise(
        [](Ref<Object>, Ref<EventRaiseEventArgs>) { throw InvalidOperationError("listener"); });
    EXPECT_THROW(service->Notify(event), InvalidOperationError);
}

TEST_F(CallbacksTest, AStateHandlerRaisesTheStatesItIsToldOf) {
    const auto handler = New<VisualFSMHandler>();
    AnimatorStateInfo entered;
    // A number chosen to be recognised: it has to come back in the recorded text, which shows that
    // the state passed in is the one reported.
    entered.shortNameHash = 7;
    // Without handlers it does not ask the animator, which has no layer to answer from.
    handler->OnStateEnter(*Spawn<Animator>("Bare"), entered, 0);

    // One state is enough to give the animator a layer 0, which the handler asks about as soon as
    // it has a listener.
    Pack({{"bundles/dice/Dice.controller",
           R"({"Layers": [{"defaultState": "idle", "states": [{"name": "idle"}]}]})"},
          {"bundles/dice/Dice.template", R"({"components": {"Animator": {"Controller": "|Dice"}}})"}});
    const Ref<Animator> animator = Clone(*Bundle::LoadFromFile(BundlePath("dice"))->Load<Animator>("Dice"));
    RunFrames(1);

    std::vector<std::string> heard;
    handler->AddEventRaise([&](Ref<Object> sender, Ref<EventRaiseEventArgs> args) {
        EXPECT_EQ(sender, handler);
        const auto& parameters = args->RaisedEvent->Parameters;
        // A failed ASSERT leaves only this lambda. The entry is then missing from the list, and
        // the comparison at the end fails as well.
        ASSERT_EQ(parameters.size(), 2u);
        heard.push_back(args->RaisedEvent->EventName + " " +
                        std::to_string(parameters[0].As<AnimatorStateInfo>().shortNameHash));
    });
    // The same state is passed to both calls, so the two entries differ only in the event's name
    // and their order shows the order of the calls.
    handler->OnStateEnter(*animator, entered, 0);
    handler->OnStateExit(*animator, entered, 0);
    EXPECT_THAT(heard, ElementsAre("OnStateEnter 7", "OnStateExit 7"));
}

} // namespace
} // namespace Testing
