/*
 * Checks a tab strip that ties toggles to panels by their order, and the label component that a
 * single toggle can carry. The tests switch toggles on and let the group turn the others off, then
 * look at which panel is shown and which panel the click callback received. Panels are shown
 * either by activating their objects or by transparency, depending on a flag set before the first
 * frame.
 */
#include "canvas/canvas_group.h"
#include "canvas/text.h"
#include "canvas/toggle.h"
#include "render/drawing_fixture.h"
#include "ui/base/game_object_list.h"
#include "ui/lists/tab.h"
#include "ui/lists/tab_toggle.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using namespace ZqFrame::Item;

/// A tab strip of three toggles in one group, the first on, over three panels.
class TabTest : public DrawingTest {
protected:
    // Toggles and panels are matched by child index, and the GameObjectList names the toggles'
    // parent first, then the panels'. In a toggle, child 0 is the label for off and child 1 the
    // label for on. The alpha of 0.3 on the last panel lets a test see whether the tab resets it.
    TabTest() {
        const Ref<Canvas> canvas = MakeOverlay();
        root = Ref<SceneObject>(&MakeRect(canvas->transform(), {0, 0}, {200, 200}, "Tab")->sceneObject());
        const Ref<RectTransform> toggles = MakeRect(root->transform(), {0, 0}, {200, 20}, "Toggles");
        const Ref<RectTransform> panels = MakeRect(root->transform(), {0, 20}, {200, 180}, "Panels");
        const Ref<ToggleGroup> group = toggles->sceneObject().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            const Ref<RectTransform> rect =
                MakeRect(*toggles, {static_cast<float>(i) * 60, 0}, {60, 20}, "Toggle");
            const Ref<Toggle> toggle = rect->sceneObject().AddComponent<Toggle>();
            toggle->SetIsOn(i == 0);
            toggle->SetGroup(group);
            MakeRect(*rect, {0, 0}, {60, 20}, "Off")->sceneObject().AddComponent<Text>();
            MakeRect(*rect, {0, 0}, {60, 20}, "On")->sceneObject().AddComponent<Text>();
            toggleObjects.push_back(toggle);
            panelObjects.push_back(
                Ref<SceneObject>(&MakeRect(*panels, {0, 0}, {200, 180}, "Panel")->sceneObject()));
        }
        panelObjects[2]->AddComponent<CanvasGroup>()->SetAlpha(0.3f);
        const Ref<GameObjectList> list = root->AddComponent<GameObjectList>();
        list->GameObjectLst = {toggles->sceneObject(), panels->sceneObject()};
    }

    // The flag and the callback are set after the component is added but before a frame runs,
    // which is early enough for the tab to take them into account.
    void MakeTab(bool transparent) {
        tab = root->AddComponent<Tab>();
        tab->usingTransparency = transparent;
        tab->TabClickCallBack += [this](Ref<SceneObject> panel) { clicked.push_back(panel); };
        RunFrames();
    }

    Ref<SceneObject> root;
    std::vector<Ref<Toggle>> toggleObjects;
    std::vector<Ref<SceneObject>> panelObjects;
    Ref<Tab> tab;
    // The panels passed to the click callback, in order.
    std::vector<Ref<SceneObject>> clicked;
};

TEST_F(TabTest, ASwitchShowsTheNewPanelAndRaisesTheEventOnce) {
    MakeTab(false);
    EXPECT_EQ(tab->toggleList.size(), 3u);
    EXPECT_TRUE(toggleObjects[0]->transform().GetChild(1).sceneObject().ActiveSelf());
    EXPECT_FALSE(toggleObjects[1]->transform().GetChild(1).sceneObject().ActiveSelf());

    // The group turns toggle 0 off in the same step, so two toggles change. Only the one that goes
    // on raises the callback.
    toggleObjects[2]->SetIsOn(true);
    EXPECT_FALSE(panelObjects[0]->ActiveSelf());
    EXPECT_TRUE(panelObjects[2]->ActiveSelf());
    // The panel starts at 0.3, and a switch sets it to 1 even when panels are shown by activation.
    EXPECT_FLOAT_EQ(panelObjects[2]->GetComponent<CanvasGroup>()->Alpha(), 1) << "forced before activation";
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].Get(), panelObjects[2].Get());

    // Index 3 is one past the last toggle and is ignored. Index 1 then hides that toggle alone.
    tab->HideToggle(3);
    tab->HideToggle(1);
    EXPECT_FALSE(toggleObjects[1]->sceneObject().ActiveSelf());
    EXPECT_TRUE(toggleObjects[2]->sceneObject().ActiveSelf());
}

TEST_F(TabTest, ByTransparencyEveryPanelStaysActiveAndTheOffOnesLetHitsThrough) {
    MakeTab(true);
    toggleObjects[1]->SetIsOn(true);
    for (int i = 0; i < 3; ++i) {
        const Ref<CanvasGroup> group = panelObjects[static_cast<std::size_t>(i)]->GetComponent<CanvasGroup>();
        // Panels 0 and 1 were made without a CanvasGroup, so the tab has to add one to them.
        ASSERT_TRUE(group);
        EXPECT_TRUE(panelObjects[static_cast<std::size_t>(i)]->ActiveSelf());
        EXPECT_FLOAT_EQ(group->Alpha(), i == 1 ? 1.0f : 0.0f);
        // A panel with zero alpha is still active and could catch clicks meant for the one on
        // show, so blocking has to follow the alpha.
        EXPECT_EQ(group->BlocksRaycasts(), i == 1);
    }
}

TEST_F(TabTest, RemovedTabsLeaveTheirObjectsAndUnknownOnesAreErrors) {
    MakeTab(false);
    // A tab can be removed by its panel or by its toggle, and either way both lists lose their
    // entry together. The objects themselves stay and can be added again later.
    tab->RemoveTab(panelObjects[1]);
    EXPECT_EQ(tab->toggleList.size(), 2u);
    EXPECT_EQ(tab->panelList.size(), 2u);
    toggleObjects[1]->SetIsOn(true);
    EXPECT_TRUE(clicked.empty()) << "its listeners went with it";
    tab->RemoveTab(toggleObjects[1]);
    // Removing a tab that is no longer listed logs one error and does not throw.
    EXPECT_EQ(TakeErrors().size(), 1u);
    tab->AddTab(toggleObjects[1], panelObjects[1]);
    tab->AddTab(toggleObjects[1], panelObjects[1]);
    toggleObjects[2]->SetIsOn(true);
    toggleObjects[1]->SetIsOn(true);
    EXPECT_EQ(clicked.size(), 3u) << "the handler is subscribed once per toggle";
    EXPECT_TRUE(toggleObjects[1]);
}

TEST_F(TabTest, AToggleLabelReadsEmptyWithoutItsOnLabel) {
    const Ref<RectTransform> rect = MakeRect(root->transform(), {0, 0}, {60, 20}, "TabToggle");
    MakeRect(*rect, {0, 0}, {60, 20}, "TextOff-Name")->sceneObject().AddComponent<Text>();
    const Ref<SceneObject> redPoint(&MakeRect(*rect, {0, 0}, {5, 5}, "RedPoint")->sceneObject());
    // The label looks for its children by name as it is added, so the text for off and the red
    // point have to exist by now. The text for on is left out on purpose.
    const Ref<TabToggle> label = rect->sceneObject().AddComponent<TabToggle>();
    EXPECT_EQ(label->GetName(), "");
    label->SetRedPointVisible(false);
    EXPECT_FALSE(redPoint->ActiveSelf());
    // Reading the name copes with the missing label and gives an empty string, but writing it
    // needs both texts and throws.
    EXPECT_THROW(label->SetLabelName("Dice"), NullReferenceError);
    MakeRect(*rect, {0, 0}, {60, 20}, "TextOn-Name")->sceneObject().AddComponent<Text>();
    // Children added later are not noticed by themselves; this call looks them up again, after
    // which the name can be written and read.
    label->InitObjectProperty(label, Ref<SceneObject>(&rect->sceneObject()));
    label->SetLabelName("Dice");
    EXPECT_EQ(label->GetName(), "Dice");
}

} // namespace
} // namespace Testing
