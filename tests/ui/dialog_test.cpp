#include "actions/driver/zq_action_behaviour.h"
#include "assets/service/asset_service.h"
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "core/system/system_manager.h"
#include "support/engine_test.h"
#include "ui/binding/cammand_binders.h"
#include "ui/popups/dialog_utils.h"
#include "ui/popups/pop_manager.h"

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

class DialogTest : public EngineTest {
protected:
    DialogTest() {
        Pack({{"bundles/prefab/common/dialog_confirm_cancel_ui.vexpak/Dialog_Confirm_Cancel_UI.template",
               DialogTemplate}});
        const Ref<AssetService> assets = Spawn<AssetService>("Assets");
        const RoutineHandle start = assets->StartRoutine(assets->Initialize());
        EXPECT_TRUE(RunUntil([&] { return start->IsDone(); }));
        Spawn<ZqAction::ZqActionBehaviour>("Actions");
        const auto root = New<SceneObject>("PopList");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        stack->isOpenBlur = false;
        stack->Initialize(Ref<Transform>(root->transform()));
        PopLayout::StackFor = [this](bool) { return stack; };
    }
    ~DialogTest() override { PopLayout::StackFor = nullptr; }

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
            EXPECT_EQ(stack->getPopCount(), 0) << "the action sees the dialog gone";
        },
        "", {}, "Stay", false, false);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    RunFrames(2);
    EXPECT_EQ(Part(dialog, "content")->GetComponent<Text>()->GetText(), "Leave the table?");
    EXPECT_EQ(Part(dialog, "confirm")->transform().LocalPosition().x, Dialog::TwoButtonConfirmX);
    EXPECT_TRUE(Part(dialog, "cancel")->ActiveSelf());
    EXPECT_EQ(Part(dialog, "cancel/Label")->GetComponent<Text>()->GetText(), "Stay");

    const auto click = New<PointerEventData>();
    Part(dialog, "confirm")->GetComponent<ZqPlugins::ZqClickEvtBinder>()->OnPointerClick(*click);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(dialog->IsDisposed());
    Part(dialog, "confirm")->GetComponent<ZqPlugins::ZqClickEvtBinder>()->OnPointerClick(*click);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(DialogTest, AConfirmOnlyDialogCentresItsButtonAndShowsTheLastTextGiven) {
    const Ref<Dialog> dialog = DialogUtils::ShowConfirmDialog("first", false, {}, false, false);
    dialog->setText("second");
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    EXPECT_EQ(Part(dialog, "content")->GetComponent<Text>()->GetText(), "second");
    EXPECT_EQ(Part(dialog, "confirm")->transform().LocalPosition().x, 0);
    EXPECT_FALSE(Part(dialog, "cancel")->ActiveSelf());
}

TEST_F(DialogTest, ADialogAskedForOnAWorkerIsLeftToTheMainThread) {
    const Ref<SystemManager> system = Spawn<SystemManager>("System");
    system->SetEnabled(false);
    Ref<Dialog> answered = New<Dialog>("", "", "", false, false);
    std::thread worker(
        [&] { answered = DialogUtils::ShowConfirmDialog("from a worker", false, {}, false, false); });
    worker.join();
    EXPECT_FALSE(answered);
    EXPECT_EQ(stack->getPopCount(), 0);
}

TEST_F(DialogTest, TheFallbackDialogNeedsBothOfItsPaths) {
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

} // namespace
} // namespace Testing
