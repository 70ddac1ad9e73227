/*
 * Runs small scenes through whole frames and checks when hooks, routines and destruction take
 * place, then how transforms, searches, messages and references behave. Probes and NoteAfter
 * routines write to one shared trace, so a single list shows the order between hooks and routines.
 * A test usually spawns its objects, calls RunFrames and then takes the trace, which empties it
 * for the next part. Objects are often held by weak references or not at all, since the scene
 * keeps them alive until they are destroyed.
 */
#include "engine/gadget.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/time.h"
#include "support/allocations.h"
#include "support/engine_test.h"

#include <atomic>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> trace;

/// Writes its hooks to `trace`, and runs what a test attaches to one.
struct Probe : ScriptBehaviour {
    // Actions by hook name, the same short names that go into the trace.
    std::map<std::string, std::function<void()>> on;

    void Note(const std::string& hook) {
        // The note comes before the action, so a hook that throws or destroys its own object has
        // still been recorded.
        trace.push_back(hook);
        if (on.contains(hook)) {
            on[hook]();
        }
    }
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnFirstFrame() override { Note("first"); }
    void PhysicsTick() override { Note("physics"); }
    void Tick() override { Note("tick"); }
    void LateTick() override { Note("late"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnTeardown() override { Note("teardown"); }
    void OnParentChanged() override { Note("parent"); }
};

// Clears the trace for each test, since it is a global and would otherwise carry over the notes of
// the test before.
class SceneTest : public EngineTest {
protected:
    SceneTest() { trace.clear(); }

    static std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }
};

// Waits for `wait`, then notes `note`. The parameters are taken by value because the coroutine
// outlives the call that made it. The scope guard runs when the body ends and also when a
// suspended routine is destroyed, so "x cleaned" without an "x" before it means that the routine
// was stopped early.
Steps NoteAfter(Value wait, std::string note) {
    const ScopeExit cleanUp([&] { trace.push_back(note + " cleaned"); });
    co_yield wait;
    trace.push_back(note);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_LT(Vector3::Distance(actual, expected), 1e-3f)
        << actual.ToString() << " is not " << expected.ToString();
}

TEST_F(SceneTest, AFrameRunsItsStepsInOrderAndDestroysLast) {
    const Ref<Probe> probe = Spawn<Probe>();
    EXPECT_THAT(TakeTrace(), ElementsAre("create", "activate"));

    // Started before the other routine but resumed after it, because its wait ends only after the
    // late hooks.
    probe->StartRoutine(NoteAfter(New<WaitEndOfFrame>(), "end"));
    probe->StartRoutine(NoteAfter(NextFrame, "routine"));
    // Destroy only marks the object: it still tests true here, takes part in the whole next frame
    // and is torn down at the end of it.
    Destroy(probe->sceneObject());
    EXPECT_TRUE(probe);
    RunFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("first", "physics", "tick", "routine", "routine cleaned", "late",
                                         "end", "end cleaned", "deactivate", "teardown"));
    // `probe` is a strong reference, yet it tests false once its object is destroyed, and using it
    // throws.
    EXPECT_FALSE(probe);
    EXPECT_THROW(probe->Enabled(), NullReferenceError);
}

TEST_F(SceneTest, HooksWaitForAnActiveObjectAndAnExceptionStopsNothing) {
    const auto parent = New<SceneObject>("Parent");
    parent->SetActive(false);
    const auto probe = New<SceneObject>("Child", parent->transform())->AddComponent<Probe>();
    // The error must be logged without ending the frame, so "late" still follows the broken tick.
    probe->on["tick"] = [] { throw Error("broken tick"); };
    RunFrames();
    EXPECT_TRUE(trace.empty());

    parent->SetActive(true);
    RunFrames();
    EXPECT_EQ(trace.front(), "create");
    EXPECT_EQ(trace.back(), "late");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken tick")));
}

TEST_F(SceneTest, AnyHookMayDestroyItsOwnTree) {
    for (const char* hook : {"activate", "first", "physics", "tick", "late", "deactivate", "teardown"}) {
        // Weak, because the hooks capture it: a strong reference held by a probe inside the tree
        // would keep the tree's memory from ever being released.
        const Weak<SceneObject> root = New<SceneObject>("Root");
        root->SetActive(false);
        for (int child = 0; child < 2; ++child) {
            New<SceneObject>("Child", root->transform())->AddComponent<Probe>()->on[hook] = [root] {
                DestroyImmediate(root);
            };
        }
        root->SetActive(true);
        RunFrames();
        // The "deactivate" and "teardown" hooks run only once something is being destroyed, so in
        // those rounds the root is still there. Destroying one child sets off its hook, which then
        // destroys the whole tree from within.
        if (root) {
            DestroyImmediate(root->transform().GetChild(0).sceneObject());
        }
        RunFrames();
        // StoredObject tells more than a test of the reference: the memory itself has been
        // released, not just the object destroyed.
        EXPECT_EQ(root.StoredObject(), nullptr) << hook;
        // The trace runs on over all rounds. A probe whose tree went before its turn may have had
        // no "create", and then it must have no "teardown" either.
        EXPECT_EQ(std::ranges::count(trace, "create"), std::ranges::count(trace, "teardown")) << hook;
    }
}

TEST_F(SceneTest, AHookToldToATreeMayDestroyWhatTheTreeStillHasToTell) {
    // The tree's list still holds the hidden object's transform and probe, which the first hook destroys
    // before the list reaches them: they are passed over, and the move goes on.
    const auto mover = New<SceneObject>("Mover");
    // The lambda drops its strong reference on return, so that nothing in the test keeps the
    // hidden object from being released.
    const Weak<SceneObject> doomed = [&] {
        const auto hidden = New<SceneObject>("Hidden", mover->transform());
        hidden->SetActive(false);
        hidden->AddComponent<Probe>();
        return Weak<SceneObject>(hidden);
    }();
    const auto first = New<SceneObject>("First", mover->transform());
    // The object whose hook does the destroying has to be told before the hidden one, which was
    // added earlier.
    first->transform().SetAsFirstSibling();
    first->AddComponent<Probe>()->on["parent"] = [doomed] { DestroyImmediate(doomed); };
    TakeTrace();

    mover->transform().SetParent(New<SceneObject>("Parent")->transform());

    // One note only: the hidden probe was gone before its turn, and since it was never active it
    // leaves no "teardown".
    EXPECT_THAT(TakeTrace(), ElementsAre("parent"));
    RunFrames();
    EXPECT_EQ(doomed.StoredObject(), nullptr);
    EXPECT_EQ(mover->transform().ChildCount(), 1);
}

TEST_F(SceneTest, DelayedDestructionAndWaitsFollowTheirClocks) {
    const auto host = Spawn<ScriptBehaviour>();
    const auto doomed = New<SceneObject>();
    Destroy(doomed, 0.09f);
    host->StartRoutine(NoteAfter(New<WaitSeconds>(0.1f), "scaled"));
    Time::SetTimeScale(0);
    RunFrames(3);
    EXPECT_TRUE(doomed && trace.empty()) << "scaled time stands still";

    Time::SetTimeScale(1);
    // The delays are chosen so that two frames of scaled time fall short of 0.09 s and the third
    // completes both waits. The frames run at time scale 0 must not count.
    RunFrames(2);
    EXPECT_TRUE(doomed && trace.empty());
    RunFrames();
    EXPECT_FALSE(doomed);
    EXPECT_THAT(TakeTrace(), ElementsAre("scaled", "scaled cleaned"));
}

TEST_F(SceneTest, RoutinesNestAndAreCleanedUpHoweverTheyStop) {
    const auto host = Spawn<ScriptBehaviour>();
    // A routine can wait for another set of steps or for the handle of a running routine. One
    // frame is enough for the whole chain: as "inner" ends, "outer" and then "waiter" go on at
    // once.
    const RoutineHandle inner = host->StartRoutine(NoteAfter(NoteAfter(NextFrame, "inner"), "outer"));
    host->StartRoutine(NoteAfter(inner, "waiter"));
    RunFrames();
    EXPECT_THAT(TakeTrace(),
                ElementsAre("inner", "inner cleaned", "outer", "outer cleaned", "waiter", "waiter cleaned"));

    host->StartRoutine(NoteAfter(NextFrame, "named"), "name");
    host->StartRoutine(NoteAfter(NextFrame, "hidden"));
    // Both ways of stopping, by name and by deactivating the object, destroy the suspended
    // routine, so only the cleanup is noted.
    host->StopRoutine("name");
    host->sceneObject().SetActive(false);
    RunFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("named cleaned", "hidden cleaned"));

    // Destroys its own host while it is running. The code up to the next co_yield still runs, then
    // the routine is cleaned up and not resumed. The host comes as a parameter and not as a
    // capture, because a coroutine keeps copies of its parameters but not of its lambda's
    // captures.
    const auto suicide = [](Ref<ScriptBehaviour> host) -> Steps {
        const ScopeExit cleanUp([] { trace.push_back("cleaned"); });
        co_yield NextFrame;
        DestroyImmediate(host->sceneObject());
        trace.push_back("ran on");
        co_yield NextFrame;
        trace.push_back("resumed");
    };
    host->sceneObject().SetActive(true);
    host->StartRoutine(suicide(host));
    RunFrames(3);
    EXPECT_THAT(TakeTrace(), ElementsAre("ran on", "cleaned"));
}

TEST_F(SceneTest, TransformsAreLeftHandedAndReparentingKeepsEitherPose) {
    Transform& parent = New<SceneObject>("Parent")->transform();
    Transform& child = New<SceneObject>("Child", parent)->transform();
    child.SetLocalPosition({0, 0, 1});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    // The scale turns (0, 0, 1) into (0, 0, 2), and a left-handed quarter turn about y takes +z to
    // +x.
    ExpectNear(child.Position(), {2, 0, 0});

    child.SetParent(nullptr, true);
    ExpectNear(child.LocalPosition(), {2, 0, 0});
    ExpectNear(child.LocalScale(), {2, 2, 2});
    // Passing false keeps the local pose, so (2, 0, 0) is scaled to (4, 0, 0) and turned from +x
    // to -z.
    child.SetParent(parent, false);
    ExpectNear(child.Position(), {0, 0, -4});
    // The child is already below the parent, so this would close a loop.
    EXPECT_THROW(parent.SetParent(child), ArgumentError);

    child.SetLocalEulerAngles({-30, 400, -0.0f});
    ExpectNear(child.LocalEulerAngles(), {330, 40, 0});
    child.SetLocalEulerAngles({90, 30, 10});
    // With the pitch at 90 degrees, yaw and roll turn about the same axis and only their
    // difference counts: 30 - 10 = 20, all of it given back as yaw.
    ExpectNear(child.LocalEulerAngles(), {90, 20, 0});
    // An all-zero quaternion is no rotation, and it is taken as the identity, so the child faces
    // the way its parent does.
    child.SetLocalRotation({0, 0, 0, 0});
    ExpectNear(child.Forward(), parent.Forward());
}

TEST_F(SceneTest, FindsObjectsAndComponentsAndSendsMessages) {
    const auto root = New<SceneObject>("Root");
    const auto hidden = New<SceneObject>("Hidden", root->transform());
    const auto gadget = New<SceneObject>("Leaf", hidden->transform())->AddComponent<Gadget>();
    New<SceneObject>("Second", root->transform())->transform().SetAsFirstSibling();
    EXPECT_EQ(hidden->transform().GetSiblingIndex(), 1);
    // The path may start below the root, and a component is also found by the name of its base
    // class.
    EXPECT_EQ(SceneObject::Find("Hidden/Leaf")->GetComponent("Behaviour"), gadget);
    EXPECT_TRUE(root->SendMessage("Add", 3, SearchScope::Children));

    hidden->SetActive(false);
    // The global search passes over inactive objects, while Transform::Find and a component search
    // with `true` still reach them.
    EXPECT_FALSE(SceneObject::Find("Leaf"));
    EXPECT_FALSE(root->GetComponentInChildren<Behaviour>());
    EXPECT_FALSE(root->SendMessage("Add", 3, SearchScope::Children));
    EXPECT_EQ(root->GetComponentInChildren(TypeOf<Behaviour>(), true), gadget);
    EXPECT_TRUE(root->transform().Find("Hidden/Leaf"));
    // Still 3 and not 6: the second message did not reach the hidden gadget.
    EXPECT_EQ(gadget->Count, 3);
}

TEST_F(SceneTest, ATickingFrameAllocatesNothing) {
    struct Ticker : Behaviour {
        int ticks = 0;
        void Tick() override { ++ticks; }
    };
    const auto ticker = Spawn<Ticker>();
    // The first frame does the one-time work, such as the first-frame hooks, so it is kept out of
    // the count. With the ten counted frames it makes the 11 ticks.
    RunFrames();
    EXPECT_EQ(CountAllocations([] { RunFrames(10); }), 0);
    EXPECT_EQ(ticker->ticks, 11);
    // Shows that the counter does notice allocations, without which the 0 above would prove
    // nothing.
    EXPECT_GT(CountAllocations([] { New<SceneObject>(); }), 0);
}

using SceneThreads = EngineTest;

TEST_F(SceneThreads, AWorkerTestingAReferenceSeesADestructionOnTheMainThread) {
    const auto gadget = Spawn<Gadget>();
    std::atomic<bool> watching = false;
    std::jthread watcher(
        [held = Ref<Gadget>(gadget), object = Ref<SceneObject>(gadget->sceneObject()), &watching] {
            watching = true;
            // The worker's strong references keep the memory valid while it looks, but must turn
            // false when the main thread destroys the objects. If they did not, the join below
            // would never return.
            while (held || object) {
                std::this_thread::yield();
            }
        });
    // Waits until the worker is running, so that the destruction happens while it watches and not
    // before.
    while (!watching) {
        std::this_thread::yield();
    }

    Destroy(gadget->sceneObject());
    RunFrames();
    watcher.join();
    EXPECT_FALSE(gadget);
}

} // namespace
} // namespace Testing
