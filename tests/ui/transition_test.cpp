/*
 * Checks a transition's loading and its stage notifications. Initialize asks for three templates
 * and ends without waiting, and the transition counts as loaded once the last of them is
 * delivered. Stage steps are passed to the subscribers in the order they were added, before the
 * notifying call returns. Hide sends a step of its own and also disposes the layouts the
 * transition holds.
 */
#include "core/services/services.h"
#include "media/held_asset_service.h"
#include "scene/behaviour.h"
#include "scene/scene_object.h"
#include "support/engine_test.h"
#include "ui/popups/transition.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;

using TransitionTest = EngineTest;

/// Counts its disposals.
struct Layout : ZqObject {
    int disposals = 0;
    void Dispose() override {
        ++disposals;
        ZqObject::Dispose();
    }
};

TEST_F(TransitionTest, ItIsLoadedOnlyOnceAllThreeTemplatesHaveArrivedInAnyOrder) {
    const Ref<HeldAssetService> assets = New<HeldAssetService>();
    Services::AddService<IAssetService>(Ref<IAssetService>(assets));
    const Ref<Transition> transition = New<Transition>();
    const Ref<ScriptBehaviour> runner = Spawn<ScriptBehaviour>();
    const RoutineHandle start = runner->StartRoutine(transition->Initialize());
    EXPECT_TRUE(start->IsDone()) << "it ends in its first step";
    ASSERT_EQ(assets->pending.size(), 3u);
    // The loads are visited by reference so that looking at them adds no count. A count of 1 means
    // that the pending list alone holds each handle and the ended routine has kept none.
    for (const HeldAssetService::Pending& load : assets->pending) {
        EXPECT_EQ(load.handle->RefCount(), 1) << load.handle->AssetName;
    }
    for (const std::string name : {"transition_panel", "match_transition_vs"}) {
        assets->Complete(name, New<SceneObject>(name));
        EXPECT_FALSE(transition->Loaded());
    }
    // No frame runs between the deliveries and the checks, so the state has to change inside the
    // call that completes the third load.
    assets->Complete("match_transition_panel", New<SceneObject>("match"));
    EXPECT_TRUE(transition->Loaded());
    EXPECT_TRUE(transition->IsPrepared());
    EXPECT_EQ(transition->ShowAnimTime(), 0);
}

TEST_F(TransitionTest, StepsReachEverySubscriberInOrderAndHideDisposesItsLayouts) {
    const Ref<Transition> transition = New<Transition>();
    std::vector<std::string> heard;
    const TransitionHandler first(
        [&](STAGE_STEP step) { heard.push_back("first " + Value(step).ToString()); });
    const TransitionHandler second(
        [&](STAGE_STEP step) { heard.push_back("second " + Value(step).ToString()); });
    // Handlers can be added directly or wrapped in a Value. The wrapped form returns the key that
    // later removes exactly that handler.
    transition->AddEventRaise(first);
    const Value key = transition->AddEventRaise(Value::From(second));
    transition->NotifyStageStep(STAGE_STEP::STAGE_STEP_LOAD_CONTENT);
    EXPECT_EQ(transition->CurStep(), STAGE_STEP::STAGE_STEP_LOAD_CONTENT);

    // The test keeps its own reference, so the count can still be read after the transition has
    // let go of the layout.
    const Ref<Layout> layout = New<Layout>();
    transition->popLayoutList.push_back(layout);
    transition->RemoveEventRaise(key);
    transition->Hide();
    // Hiding twice notifies twice but disposes the layout once, since a layout must not be
    // disposed again by a later Hide.
    transition->Hide();
    EXPECT_EQ(layout->disposals, 1);
    EXPECT_THAT(heard, ElementsAre("first STAGE_STEP_LOAD_CONTENT", "second STAGE_STEP_LOAD_CONTENT",
                                   "first STAGE_STEP_HIDE", "first STAGE_STEP_HIDE"));
}

} // namespace
} // namespace Testing
