/*
 * Drives dialogs from request to disposal on a pop-up stack: loading, texts and buttons, failing
 * callbacks, closing animations, and the system dialogs that wait or come late. Layouts find their
 * stack through the static hook PopLayout::StackFor, which the fixture points at its own stack and
 * some tests redirect. Showing a layout only starts its load, so tests step frames until
 * IsInited() before they look inside the template. Most then compare the stack's count with the
 * layout's disposed state to see who is still on it.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "animation/animation.h"
#include "assets/bundles/asset_bundle_manager.h"
#include "assets/service/asset_service.h"
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "canvas/text_mesh.h"
#include "core/system/system_manager.h"
#include "render/mesh_renderer.h"
#include "scene/time.h"
#include "shell/stages/base_stage.h"
#include "support/engine_test.h"
#include "ui/binding/cammand_binders.h"
#include "ui/popups/animated_pop_layout.h"
#include "ui/popups/dialog_utils.h"
#include "ui/popups/pop_manager.h"

#include <functional>
#include <stdexcept>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// The dialog template: "content", and the buttons "confirm" and "cancel" bound to the dialog's commands.
const char* const DialogTemplate = R"({
    "name": "Dialog_Confirm_Cancel_UI",
    "components": {
        "RectTransform": {},
        "GameObjectList": {"GameObjectLst": ["content", "confirm", "cancel"]}
    },
    "children": [
        {"name": "content", "components": {"RectTransform": {}, "Text": {}}},
        {"name": "confirm", "components": {"RectTransform": {}, "ZqClickEvtBinder": {"cmdMemberName": "confirm"}},
         "children": [{"name": "Label", "components": {"RectTransform": {}, "Text": {}}}]},
        {"name": "cancel", "components": {"RectTransform": {}, "ZqClickEvtBinder": {"cmdMemberName": "cancel"}},
         "children": [{"name": "Label", "components": {"RectTransform": {}, "Text": {}}}]}
    ]
})";

/// A dialog for a 3D scene: its text is a text mesh.
const char* const WorldDialogTemplate = R"({
    "name": "WorldDialog",
    "components": {"RectTransform": {}, "GameObjectList": {"GameObjectLst": ["content", "confirm"]}},
    "children": [
        {"name": "content", "components": {"RectTransform": {}, "TextMesh": {"_fontSize": 24}}},
        {"name": "confirm", "components": {"RectTransform": {}}}
    ]
})";

// Serves small in-memory templates under the dialogs' bundle paths, so the tests know each part by
// name, and gives the stack a bare canvas as its root.
class DialogTest : public EngineTest {
protected:
    DialogTest() {
        // The framework's own content brings the dialog clips; the small dialogs are the one above.
        Pack(
            {{"bundles/prefab/common/dialog_confirm_cancel_ui.vexpak/Dialog_Confirm_Cancel_UI.template",
              DialogTemplate},
             {"bundles/prefab/common/dialog_confirm_cancel_bigui.vexpak/Dialog_Confirm_Cancel_BigUI.template",
              DialogTemplate},
             {"bundles/prefab/common/world_dialog.vexpak/WorldDialog.template", WorldDialogTemplate}},
            {SourceFolder() / "content/base"});
        // Templates load through this service, so its start-up routine must finish before a dialog
        // can be shown.
        const Ref<AssetService> assets = Spawn<AssetService>("Assets");
        const RoutineHandle start = assets->StartRoutine(assets->Initialize());
        EXPECT_TRUE(RunUntil([&] { return start->IsDone(); }));
        Spawn<ZqAction::ZqActionBehaviour>("Actions");
        const auto root = New<SceneObject>("PopList");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        // No shader service is spawned in this fixture, so blurring is turned off, and that before
        // the stack initialises.
        stack->isOpenBlur = false;
        stack->Initialize(Ref<Transform>(root->transform()));
        // The argument is ignored, so system and ordinary dialogs share one stack and
        // getPopCount() covers both.
        PopLayout::StackFor = [this](bool) { return stack; };
    }
    // The hook is static and its lambda holds the fixture, so it must not outlive it.
    ~DialogTest() override { PopLayout::StackFor = nullptr; }

    /// A system object that runs nothing by itself, with every dialog still going to the test's stack.
    Ref<SystemManager> SpawnSystem() {
        // Although disabled, the object can still run routines that are started on it. The hook is
        // set again after the spawn, so the test's stack is used whatever the spawn did to the
        // hook.
        const Ref<SystemManager> system = Spawn<SystemManager>("System");
        system->SetEnabled(false);
        PopLayout::StackFor = [this](bool) { return stack; };
        return system;
    }

    // The name is a path below the template, such as "cancel/Label". The result of Find is used
    // unchecked, so the dialog must be loaded and the part must exist.
    static Ref<SceneObject> Part(const Ref<Dialog>& dialog, const std::string& name) {
        return Ref<SceneObject>(dialog->templateObject->transform().Find(name)->sceneObject());
    }

    Ref<PopManager> stack = New<PopManager>();
};

TEST_F(DialogTest, AConfirmClickDisposesTheDialogAndThenRunsItsActionOnce) {
    int confirmed = 0;
    const Ref<Dialog> dialog = DialogUtils::ShowTxtDialogCustom(
        "Leave the table?", true,
        [&] {
            ++confirmed;
            // Runs inside the confirm action, so a count of 0 proves that the dialog left the
            // stack before the action was called.
            EXPECT_EQ(stack->getPopCount(), 0) << "the action sees the dialog gone";
        },
        "", {}, "Stay", false, false);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    RunFrames(2);
    EXPECT_EQ(Part(dialog, "content")->GetComponent<Text>()->GetText(), "Leave the table?");
    // With two buttons the confirm button moves aside to make room; the confirm-only test below
    // expects it at 0.
    EXPECT_EQ(Part(dialog, "confirm")->transform().LocalPosition().x, Dialog::TwoButtonConfirmX);
    EXPECT_TRUE(Part(dialog, "cancel")->ActiveSelf());
    EXPECT_EQ(Part(dialog, "cancel/Label")->GetComponent<Text>()->GetText(), "Stay");

    const auto click = New<PointerEventData>();
    Part(dialog, "confirm")->GetComponent<ZqPlugins::ZqClickEvtBinder>()->OnPointerClick(*click);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(dialog->IsDisposed());
    // No frame has run since the first click, so the button can still be reached. The disposed
    // dialog must ignore it, and the counter stays at 1.
    Part(dialog, "confirm")->GetComponent<ZqPlugins::ZqClickEvtBinder>()->OnPointerClick(*click);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(DialogTest, AConfirmOnlyDialogCentresItsButtonAndShowsTheLastTextGiven) {
    const Ref<Dialog> dialog = DialogUtils::ShowConfirmDialog("first", false, {}, false, false);
    // The template is not loaded yet, so the dialog has to keep the text and apply it on loading.
    // The later text replaces "first".
    dialog->setText("second");
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    EXPECT_EQ(Part(dialog, "content")->GetComponent<Text>()->GetText(), "second");
    EXPECT_EQ(Part(dialog, "confirm")->transform().LocalPosition().x, 0);
    EXPECT_FALSE(Part(dialog, "cancel")->ActiveSelf());
}

TEST_F(DialogTest, ADialogAskedForOnAWorkerIsLeftToTheMainThread) {
    const Ref<SystemManager> system = Spawn<SystemManager>("System");
    system->SetEnabled(false);
    // Starts out as a real dialog, so the check for an empty result passes only if the worker's
    // call returned and assigned one.
    Ref<Dialog> answered = New<Dialog>("", "", "", false, false);
    std::thread worker(
        [&] { answered = DialogUtils::ShowConfirmDialog("from a worker", false, {}, false, false); });
    worker.join();
    EXPECT_FALSE(answered);
    // No frame runs after the join, so the count shows that the worker put nothing on the stack
    // itself.
    EXPECT_EQ(stack->getPopCount(), 0);
}

TEST_F(DialogTest, TheFallbackDialogNeedsBothOfItsPaths) {
    // One empty path is enough to make the fallback return no dialog. The second call sets both,
    // and the same request then succeeds.
    DefaultDialogUtils::InitDefaultDialogUI("", "Dialog_Confirm_Cancel_UI");
    EXPECT_FALSE(DefaultDialogUtils::ShowTxtDialog("x", true, {}, {}, false, false, true));
    DefaultDialogUtils::InitDefaultDialogUI(DialogUtils::DialogBundle, DialogUtils::DialogName);
    const Ref<Dialog> dialog =
        DefaultDialogUtils::ShowTxtDialog("Lost connection", true, {}, {}, true, false, true);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->HideWhenNewDialog());
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    EXPECT_EQ(Part(dialog, "content")->GetComponent<Text>()->GetText(), "Lost connection");
    TakeErrors();
}

TEST_F(DialogTest, ADialogOfA3DSceneSetsItsTextMesh) {
    const Ref<Dialog> dialog =
        New<Dialog>("prefab/common/world_dialog.vexpak", "WorldDialog", "", true, true);
    dialog->setText("Roll");
    dialog->show();
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    const Ref<TextMesh> mesh = Part(dialog, "content")->GetComponent<TextMesh>();
    EXPECT_EQ(mesh->GetText(), "Roll");
    // Four glyphs in "Roll" at four vertices each make 16.
    EXPECT_EQ(mesh->GlyphMesh()->VertexCount(), 16) << "a quad a glyph";
    EXPECT_TRUE(Part(dialog, "content")->GetComponent<MeshRenderer>());
}

TEST_F(DialogTest, ALoadedCallbackThatThrowsAnyExceptionDisposesTheLayoutAndReportsItInABigDialog) {
    struct Case {
        std::function<void()> thrower;
        bool addedOnceLoaded;
        std::string report;
    };
    // The first two cases throw while the layout is loading, one with the engine's exception and
    // one with a standard one, so both kinds must be caught. The third adds its callback to a
    // layout that is already loaded, where it runs at once and is reported under AddNotifyLoadedCB
    // instead.
    const Case cases[] = {
        {[] { throw ArgumentError("no price"); }, false,
         "PopLayout Shop NotifyLoaded cb() Exception:no price"},
        {[] { throw std::out_of_range("no size"); }, false,
         "PopLayout Shop NotifyLoaded cb() Exception:no size"},
        {[] { throw std::out_of_range("no stock"); }, true,
         "PopLayout Shop AddNotifyLoadedCB cb() Exception:no stock"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.report);
        const Ref<Dialog> broken =
            New<Dialog>(DialogUtils::DialogBundle, DialogUtils::DialogName, "Shop", false, false);
        int later = 0;
        if (!test.addedOnceLoaded) {
            broken->AddNotifyLoadedCB(test.thrower);
            // Registered behind the thrower, so it would count up if the remaining callbacks still
            // ran.
            broken->AddNotifyLoadedCB([&] { ++later; });
        }
        broken->show();
        if (test.addedOnceLoaded) {
            ASSERT_TRUE(RunUntil([&] { return broken->IsInited(); }));
            // The callback runs inside this call, so its exception has to be caught there and must
            // not reach the caller.
            EXPECT_NO_THROW(broken->AddNotifyLoadedCB(test.thrower));
        }
        ASSERT_TRUE(RunUntil([&] { return broken->IsDisposed(); }));
        EXPECT_EQ(later, 0) << "the callbacks after the one that threw do not run";
        // The broken layout has left the stack, so the one entry is the report about it.
        ASSERT_EQ(stack->getPopCount(), 1);
        const Ref<Dialog> report = stack->GetTopPopLayout().As<Dialog>();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->resName, DialogUtils::BigDialogName);
        EXPECT_TRUE(report->mode && report->IsSystemDialog() && report->only_confirm);
        ASSERT_TRUE(RunUntil([&] { return report->IsInited(); }));
        const std::string text = Part(report, "content")->GetComponent<Text>()->GetText();
        EXPECT_NE(text.find(test.report), std::string::npos) << text;
        // Empties the stack, so that the next case again finds exactly one report.
        report->Dispose();
        EXPECT_EQ(stack->getPopCount(), 0);
    }
}

TEST_F(DialogTest, AnAnimatedPopUpOpensWithItsClipAndStaysForItsClosingClip) {
    SpawnSystem();
    const Ref<AnimatedPopLayout> layout =
        New<AnimatedPopLayout>(DialogUtils::DialogBundle, DialogUtils::DialogName, "", false, true);
    layout->show();
    ASSERT_TRUE(RunUntil([&] { return layout->IsInited(); }));
    const Ref<Animation> player = layout->templateObject->GetComponent<Animation>();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->IsPlaying("popAnim"));
    EXPECT_FLOAT_EQ(layout->DisposeDelay(), AnimatedPopLayout::ClosingSeconds);

    layout->Dispose();
    EXPECT_TRUE(player->IsPlaying("closeAnim"));
    EXPECT_FALSE(layout->IsDisposed()) << "it stays while it closes";
    // These two runs bracket the closing wait: the layout is still there after 8 frames and gone
    // after 12 in all.
    RunFrames(8);
    EXPECT_FALSE(layout->IsDisposed());
    RunFrames(4);
    EXPECT_TRUE(layout->IsDisposed());
    EXPECT_EQ(stack->getPopCount(), 0);

    const Ref<AnimatedPopLayout> hidden =
        New<AnimatedPopLayout>(DialogUtils::DialogBundle, DialogUtils::DialogName, "", false, true);
    hidden->show();
    ASSERT_TRUE(RunUntil([&] { return hidden->IsInited(); }));
    // No frame runs between Dispose and the check, so a hidden template skips the closing wait
    // altogether.
    hidden->templateObject->SetActive(false);
    hidden->Dispose();
    EXPECT_TRUE(hidden->IsDisposed()) << "a hidden template has nothing to show while it closes";
}

TEST_F(DialogTest, AnAnimatedPopUpOfAStageThatGoesIsDisposedWithIt) {
    const Ref<SceneObject> object = New<SceneObject>("Stage");
    object->AddComponent<RectTransform>();
    New<SceneObject>("UIList", object->transform())->AddComponent<RectTransform>();
    New<SceneObject>("StageScene", object->transform());
    const Ref<SceneObject> popList = New<SceneObject>("PopList", object->transform());
    popList->AddComponent<RectTransform>();
    popList->AddComponent<Canvas>();
    const Ref<BaseStage> stage = object->AddComponent<BaseStage>();
    stage->Initialize();
    const Ref<PopManager> stageStack = stage->PopMgr();
    // Sends the layout to the stage's own stack, so that destroying the stage takes away the
    // stack's surroundings too.
    PopLayout::StackFor = [&](bool) { return stageStack; };
    const Ref<AnimatedPopLayout> layout =
        New<AnimatedPopLayout>(DialogUtils::DialogBundle, DialogUtils::DialogName, "", false, false);
    layout->show();
    ASSERT_TRUE(RunUntil([&] { return layout->IsInited(); }));
    // Without a delay the layout would go at once on disposal, and the test would say nothing
    // about a wait that is cut off.
    ASSERT_GT(layout->DisposeDelay(), 0);

    Destroy(object);
    // Twenty frames are more than the closing clip needs in the test above, so a layout still
    // alive here would be stuck rather than merely closing.
    RunFrames(20);
    EXPECT_TRUE(layout->IsDisposed()) << "its closing wait has no stage left to run on";
}

TEST_F(DialogTest, ASystemFallbackDialogWaitsForTheApplicationStackToHaveItsRoot) {
    SpawnSystem();
    const Ref<PopManager> system = New<PopManager>();
    system->isOpenBlur = false;
    // System dialogs go to a stack that has no root yet, and others to the fixture's stack. The
    // dialog must hold back while the root is missing and go on the stack within a frame of
    // Initialize.
    PopLayout::StackFor = [&](bool isSystem) { return isSystem ? system : stack; };
    const Ref<Dialog> dialog =
        DefaultDialogUtils::ShowTxtDialog("Update ready", true, {}, {}, true, false, true);
    RunFrames(3);
    EXPECT_EQ(system->getPopCount(), 0);
    system->Initialize(stack->PopRoot());
    RunFrames();
    EXPECT_TRUE(system->HasPopPanel(dialog));
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    EXPECT_EQ(Part(dialog, "content")->GetComponent<Text>()->GetText(), "Update ready");
}

TEST_F(DialogTest, TheRepairQuestionComesAfterTwoSecondsAndItsConfirmRepairs) {
    const Ref<SystemManager> system = SpawnSystem();
    const float asked = Time::Now();
    system->StartRoutine(AssetBundleManager::DelayShowTip());
    ASSERT_TRUE(RunUntil([&] { return stack->getPopCount() == 1; }));
    // The routine is checked once a frame, so half a frame of slack absorbs rounding in the summed
    // frame times without accepting a whole frame too early.
    EXPECT_GE(Time::Now() - asked, 2.0f - FrameLength / 2) << "two seconds of game time";
    const Ref<Dialog> question = stack->GetTopPopLayout().As<Dialog>();
    ASSERT_TRUE(RunUntil([&] { return question->IsInited(); }));
    EXPECT_TRUE(question->IsSystemDialog() && question->mode && !question->only_confirm);
    // rfind with position 0 can only match at the start, so this tests the prefix and leaves the
    // rest of the text free.
    EXPECT_EQ(Part(question, "content")->GetComponent<Text>()->GetText().rfind("Resources may be damaged", 0),
              0);
    // Confirming restarts the application, which a test leaves alone.
    EXPECT_EQ(question->confirmListener, Action(&AssetBundleManager::RepairLostBundle));
    EXPECT_FALSE(question->cancelListener);
}

} // namespace
} // namespace Testing
