/*
 * Checks how Lua scripts live on scene objects: a binder ties a script to an object, and notifier
 * components pass frames, clicks, collisions and animator states on to it. The scripts append what
 * they hear to the global Lua table Events, and the tests take that list after a frame or a direct
 * call and compare it. Most tests boot the host, attach a script with SuperLuaBehaviour, cause an
 * event and then look at events and errors. The later ones cover failing scripts, objects
 * destroyed from within their own calls, and a VM restart.
 */
#include "animation/animator.h"
#include "canvas/button.h"
#include "canvas/canvas.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "core/log/diagnostic.h"
#include "host/window.h"
#include "input/event_system.h"
#include "input/input.h"
#include "lua_host/behaviour/lua_behaviour_class_tool.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "lua_host/lua_host_test.h"
#include "lua_host/notifiers/animator_event_dispatcher.h"
#include "lua_host/notifiers/notifiers.h"
#include "physics/rigidbody.h"
#include "runtime/format.h"

#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqPlugins::ScriptBinding;
using LuaFramework::LuaBehaviourClassTool;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ScriptBehaviourTest : public LuaHostTest {
protected:
    ScriptBehaviourTest() : LuaHostTest({"tests/lua_host/behaviours"}) {}

    // Reads the events and puts a new table in place, so the next call sees only what came after
    // this one. The VM must be running.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        for (const Value& event : Evaluate("Events").AsObject<LuaTable>()->ToArray()) {
            events.push_back(event.AsString());
        }
        host->GetState().DoString("Events = {}");
        return events;
    }
};

TEST_F(ScriptBehaviourTest, ATemplatesBehaviourGetsItsBindingsAndItsEventsInOrder) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> gate = Instantiate("Gate");
    RunFrames(2);
    // Two frames give two pairs of Tick and LateTick, while OnFirstFrame comes once, before the
    // first Tick. The bindings arrive with init, ahead of OnCreate, so a script can use them from
    // its first event on.
    EXPECT_THAT(TakeEvents(), ElementsAre("init Handle Gate(Clone)", "OnCreate", "OnActivate", "OnFirstFrame",
                                          "Tick", "LateTick 0.033", "Tick", "LateTick 0.033"));
    // Switched off before it is destroyed, the object reports OnDeactivate once and not again
    // during the destruction.
    gate->SetActive(false);
    EngineObject::DestroyImmediate(gate);
    EXPECT_THAT(TakeEvents(), ElementsAre("OnDeactivate", "OnTeardown", "OnDestroyed"));
}

TEST_F(ScriptBehaviourTest, AListBindingThatHoldsItselfIsRefusedWithAnError) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> object = New<SceneObject>("Loop");
    // The object is inactive while the binder is filled in, so the binder does not start before
    // its script name and its bindings are set.
    object->SetActive(false);
    const Ref<ScriptBehaviourBinder> binder = object->AddComponent<ScriptBehaviourBinder>();
    binder->scriptName = "Token";
    const Ref<ObjectArray> list = object->AddComponent<ObjectArray>();
    // The list is its own element, so following it would not end; the limit of 32 levels turns
    // that into an error.
    list->array = {list};
    binder->bindItems = {{"loop", list}};
    object->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("nest deeper than 32")));
}

TEST_F(ScriptBehaviourTest, AttachingAddsTheNotifiersOfTheDeclaredEvents) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> gate = New<SceneObject>("Gate");
    New<SceneObject>("Handle", gate->transform());
    const Ref<ScriptBehaviourBinder> binder = LuaBehaviourClassTool::SuperLuaBehaviour(gate, "Gate");
    ASSERT_TRUE(binder);
    for (const Type* type :
         {&TypeOf<UpdateNotifier>(), &TypeOf<LateUpdateNotifier>(), &TypeOf<PointerEventNotifier>(),
          &TypeOf<CollisionNotifier>(), &TypeOf<JointBreakNotifier>()}) {
        EXPECT_TRUE(gate->GetComponent(*type)) << type->FullName();
    }
    // The script declares no mouse events, so it gets no notifier for them and pays nothing for
    // them.
    EXPECT_FALSE(gate->GetComponent<MouseNotifiler>());
    TakeEvents();

    // Calling the notifier directly stands in for a joint that breaks. The second call comes after
    // the binder was disabled, so 2.5 is heard and 1.0 is not.
    gate->GetComponent<JointBreakNotifier>()->OnJointBreak(2.5f);
    binder->SetEnabled(false);
    gate->GetComponent<JointBreakNotifier>()->OnJointBreak(1.0f);
    EXPECT_THAT(TakeEvents(), ElementsAre("OnJointBreak 2.5", "OnDeactivate"));
}

TEST_F(ScriptBehaviourTest, ARealClickAndARealCollisionReachTheScript) {
    ASSERT_TRUE(Boot());
    Window::Open({.width = 200, .height = 200, .headless = true});
    New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
    const Ref<SceneObject> canvas = New<SceneObject>("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    const Ref<SceneObject> pad = New<SceneObject>("Pad", canvas->transform());
    const Ref<RectTransform> rect = pad->AddComponent<RectTransform>();
    // With anchors and pivot in the lower left corner the pad covers 50 to 150 in both directions,
    // so the pointer at (100, 100) hits its middle.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({50, 50});
    pad->AddComponent<Image>();
    pad->AddComponent<Button>();
    LuaBehaviourClassTool::SuperLuaBehaviour(pad, "Pad");
    Input::FeedMouseMove({100, 100});
    Input::FeedMouseButton(0, true);
    // Press and release need a frame each: the event system has to see the button down before it
    // can make a click of the release.
    RunFrames(1);
    Input::FeedMouseButton(0, false);
    RunFrames(1);
    // The pointer event and the button's own handler both hear the click, and their order is not
    // fixed here.
    EXPECT_THAT(TakeEvents(), testing::UnorderedElementsAre("click PointerEventData", "button Pad"));

    // The ground has a collider but no rigid body, so it stays in place while the crate falls onto
    // it.
    New<SceneObject>("Ground")->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    const Ref<SceneObject> crate = New<SceneObject>("Crate");
    crate->transform().SetPosition({0, 2, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    LuaBehaviourClassTool::SuperLuaBehaviour(crate, "Pad");
    std::vector<std::string> heard;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Kept in a variable outside, because TakeEvents empties the table and a second call
            // would find nothing.
            heard = TakeEvents();
            return !heard.empty();
        },
        5));
    EXPECT_THAT(heard, ElementsAre("collide Ground"));
}

TEST_F(ScriptBehaviourTest, AButtonTapRunsItsHandlerOnTheMainThreadAndAHandlerMayDestroyTheButton) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> pad = New<SceneObject>("Pad");
    pad->AddComponent<RectTransform>();
    Ref<Button> button = pad->AddComponent<Button>();
    LuaBehaviourClassTool::SuperLuaBehaviour(pad, "Breaker");
    RunFrames(1);
    TakeEvents();

    // The button is captured by reference, so the same helper taps the second button once the
    // variable is set to it. The join makes sure that the tap has been made before the test goes
    // on.
    const auto tapOffTheMainThread = [&button] {
        std::thread([&button] { button->OnClick().Invoke(); }).join();
    };
    tapOffTheMainThread();
    EXPECT_THAT(TakeEvents(), IsEmpty()) << "a tap off the main thread waits for it";
    RunFrames(1);
    EXPECT_THAT(TakeEvents(), ElementsAre("tap Pad"));

    // From here on the handler destroys its own object. On the main thread it runs within Invoke,
    // so the pad is gone when the call returns, and the frame after it must pass without an error.
    host->GetState().DoString("Break = true");
    button->OnClick().Invoke();
    EXPECT_THAT(TakeEvents(), ElementsAre("tap Pad"));
    EXPECT_FALSE(pad);
    RunFrames(1);
    EXPECT_THAT(TakeErrors(), IsEmpty());

    const Ref<SceneObject> second = New<SceneObject>("Second");
    second->AddComponent<RectTransform>();
    button = second->AddComponent<Button>();
    LuaBehaviourClassTool::SuperLuaBehaviour(second, "Breaker");
    tapOffTheMainThread();
    // The tap is still waiting for the main thread when its button is destroyed. The next frame
    // must drop it silently, without calling the handler.
    EngineObject::DestroyImmediate(second);
    RunFrames(1);
    EXPECT_THAT(TakeEvents(), IsEmpty()) << "a tap whose button went before it ran";
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ScriptBehaviourTest, AnAnimatorStateTellsItsEntryAndExitThroughItsDispatcher) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> dancer = Instantiate("Dancer");
    LuaBehaviourClassTool::SuperLuaBehaviour(dancer, "Dancer");
    ASSERT_TRUE(dancer->GetComponent<AnimatorEventNotifiler>());
    RunFrames(1);
    const Ref<Animator> animator = dancer->GetComponent<Animator>();
    animator->Play("spin");
    RunFrames(1);
    // Entry and exit identify the state differently: the entry carries the hash of the short name
    // "bow", the exit that of the full path "Base.bow". Both events belong to bow, which playing
    // "spin" leaves.
    EXPECT_THAT(TakeEvents(), ElementsAre(Format("enter greet {0} 1.5", Animator::StringToHash("bow")),
                                          Format("exit 3 {0}", Animator::StringToHash("Base.bow"))));

    // Without a notifier on the animator's object there is nobody to tell, and nothing is kept.
    const auto lone = New<AnimatorEventDispatcher>();
    AnimatorStateInfo entered;
    entered.shortNameHash = 7;
    lone->OnStateEnter(*New<SceneObject>("Bare")->AddComponent<Animator>(), entered, 0);
    // The state given had the hash 7, so a 0 here shows that it was not stored.
    EXPECT_EQ(lone->currentStateInfo.shortNameHash, 0);
}

TEST_F(ScriptBehaviourTest, BehavioursAreFoundOrAttachedByName) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> root = New<SceneObject>("Root");
    const Ref<SceneObject> child = New<SceneObject>("Child", root->transform());
    const Ref<ScriptBehaviourBinder> ticker = LuaBehaviourClassTool::SuperLuaBehaviour(child, "Ticker");
    Ref<ScriptBehaviourBinder> found;
    const auto take = [&](const Ref<ScriptBehaviourBinder>& binder) { found = binder; };
    // The search from the root reaches the child, and "(Clone)" at the end of the name is left out
    // of the comparison.
    EXPECT_TRUE(LuaBehaviourClassTool::ExitLuaBehaviour(root, "Ticker(Clone)", false, take));
    EXPECT_EQ(found, ticker);
    EXPECT_FALSE(LuaBehaviourClassTool::ExitLuaBehaviour(root, "Faulty", false, take));
    EXPECT_FALSE(LuaBehaviourClassTool::ExitLuaBehaviour(root, "Missing", true, take));
    // found still held the ticker from the first call, so its being empty shows that a failed
    // search hands an empty binder to the callback.
    EXPECT_FALSE(found);
    EXPECT_EQ(LuaBehaviourClassTool::AddLuaBehaviourUIPanel(root, "Missing"), nullptr);

    const Ref<SceneObject> added = New<SceneObject>("Added");
    // Inactive until the script name is set, because the component attaches the script when it
    // becomes active.
    added->SetActive(false);
    added->AddComponent<LuaFramework::LuaBehaviourAdd>()->LuafileName = "Ticker";
    added->SetActive(true);
    EXPECT_EQ(added->GetComponent<ScriptBehaviourBinder>()->scriptName, "Ticker");
}

TEST_F(ScriptBehaviourTest, ASecondBinderTakesOverTheNotifiers) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> object = New<SceneObject>("Both");
    New<SceneObject>("Handle", object->transform());
    LuaBehaviourClassTool::SuperLuaBehaviour(object, "Gate");
    const Ref<ScriptBehaviourBinder> second = LuaBehaviourClassTool::SuperLuaBehaviour(object, "Ticker");
    // There is one update notifier for the object, and it now points to the second binder. The
    // pointer notifier, which Gate needed and Ticker does not, is gone after the frame.
    EXPECT_EQ(object->GetComponent<UpdateNotifier>()->binder.Lock(), second);
    RunFrames(1);
    EXPECT_FALSE(object->GetComponent<PointerEventNotifier>());
}

TEST_F(ScriptBehaviourTest, AFailingTeardownStillFinishesAndIsReported) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> object = New<SceneObject>("Brittle");
    LuaBehaviourClassTool::SuperLuaBehaviour(object, "Brittle");
    TakeEvents();
    EngineObject::DestroyImmediate(object);
    // The error in the teardown does not keep OnDestroyed from being called, so a script can still
    // let go of things there.
    EXPECT_THAT(TakeEvents(), ElementsAre("Brittle OnDestroyed"));
    EXPECT_THAT(ReadFile(ZqFrame::Diagnostic::CurrentFilePath()), HasSubstr("cannot let go"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Brittle teardown failed: Brittle.lua:2: cannot let go")));
}

TEST_F(ScriptBehaviourTest, AScriptErrorNamesItsFileAndLineAndTheFrameGoesOn) {
    ASSERT_TRUE(Boot());
    LuaBehaviourClassTool::SuperLuaBehaviour(New<SceneObject>("Faulty"), "Faulty");
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Faulty.lua:7: first frame fails")));
    // The failing first frame costs the script nothing but that call: its tick runs in the same
    // frame and in the next.
    EXPECT_THAT(TakeEvents(), ElementsAre("Faulty tick 1", "Faulty tick 2"));
}

TEST_F(ScriptBehaviourTest, APerFrameCallFollowsItsBinderThroughDisablingDestroyingAndARestart) {
    ASSERT_TRUE(Boot());
    const Ref<SceneObject> first = New<SceneObject>("First");
    const Ref<SceneObject> second = New<SceneObject>("Second");
    const Ref<ScriptBehaviourBinder> binder = LuaBehaviourClassTool::SuperLuaBehaviour(first, "Relay");
    LuaBehaviourClassTool::SuperLuaBehaviour(second, "Relay");
    RunFrames(1);
    // Per-frame calls go by kind and then by order of attaching: both ticks come before either
    // late call. The script enabled again below returns to its place ahead of Second.
    EXPECT_THAT(TakeEvents(),
                ElementsAre("tick First", "tick Second", "late First 0.033", "late Second 0.033"));
    binder->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(TakeEvents(), ElementsAre("tick Second", "late Second 0.033"));
    binder->SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("tick First", "tick Second", "late First 0.033", "late Second 0.033"));
    EngineObject::DestroyImmediate(second);
    RunFrames(1);
    EXPECT_THAT(TakeEvents(), ElementsAre("tick First", "late First 0.033"));
    // The old VM's instance is stale in the new one: it is not called, and nothing fails.
    LuaFramework::ULuaManager::Clear();
    ASSERT_TRUE(Boot());
    RunFrames(2);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(ScriptBehaviourTest, APerFrameCallMayDestroyItsOwnObjectAndTheOthersGoOn) {
    ASSERT_TRUE(Boot());
    // Expected calls over two frames. An object destroyed in its tick misses its late call of the
    // same frame, which leaves 3 + 2 calls; destroyed in its late call it has had both, which
    // gives 4 + 2. Second gets its calls in full either way.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"tick First", {"tick First", "tick Second", "late Second", "tick Second", "late Second"}},
        {"late First",
         {"tick First", "tick Second", "late First", "late Second", "tick Second", "late Second"}},
    };
    for (const auto& [wreck, calls] : cases) {
        const Ref<SceneObject> first = New<SceneObject>("First");
        const Ref<SceneObject> second = New<SceneObject>("Second");
        LuaBehaviourClassTool::SuperLuaBehaviour(first, "Wrecker");
        LuaBehaviourClassTool::SuperLuaBehaviour(second, "Wrecker");
        // A first frame with Wreck unset, so both objects are already being called when one of
        // them destroys itself.
        RunFrames(1);
        TakeEvents();
        host->GetState().DoString("Wreck = '" + wreck + "'");
        RunFrames(2);
        EXPECT_THAT(TakeEvents(), testing::ElementsAreArray(calls)) << wreck;
        EXPECT_FALSE(first) << wreck;
        EXPECT_THAT(TakeErrors(), IsEmpty()) << wreck;
        // Both cases share one VM, so a leftover name would let the next First destroy itself in
        // its warm-up frame, and a surviving Second would add its calls to the next list.
        host->GetState().DoString("Wreck = nil");
        EngineObject::DestroyImmediate(second);
    }
}

} // namespace
} // namespace Testing
