/*
 * Checks pop-up layouts on their own, without a stack or a loaded template: the values they start
 * with, and the fake hide that covers a layout without disposing it. A fake hide works through the
 * panel's VisiableOnLoaded flag, so the second half gives a layout a bare panel and watches that
 * flag.
 */
#include "canvas/rect_transform.h"
#include "support/engine_test.h"
#include "ui/base/ui_panel.h"
#include "ui/popups/pop_layout.h"
#include "ui/popups/pop_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

using PopLayoutTest = EngineTest;

/// Opens the access to a layout's panel, as the layout's own operations set it.
struct PanelLayout : PopLayout {
    using PopLayout::PopLayout;
    // Sets the panel directly, so that the hide and show calls have something to act on without a
    // load.
    void Give(const Ref<UIPanel>& panel) { _uiPanel = panel; }
};

TEST_F(PopLayoutTest, ALayoutStartsWithTheDefaultsAndIsNamedAfterItsResource) {
    const Ref<PopLayout> named = New<PopLayout>("prefab/ui/shop", "ShopMain", "", true, false);
    EXPECT_EQ(named->Name(), "ShopMain");
    EXPECT_TRUE(named->mode);
    EXPECT_FALSE(named->IsSystemDialog());
    EXPECT_EQ(std::tuple(named->priority, named->Depth(), named->AlphaMask()), std::tuple(0, 0.0f, 0.6f));
    EXPECT_TRUE(named->HideWhenNewDialog() && named->isBlurBackGround() && named->isAlphaMask() &&
                named->DisposeWhenLoadedError);
    EXPECT_FALSE(named->IsInited() || named->isWaiting() || named->DisposeWhenEsc() || named->isFakeHide());
    // A name passed in wins over the resource name, which serves when none is given.
    EXPECT_EQ(New<PopLayout>("b", "r", "Given", false, true)->Name(), "Given");
    EXPECT_TRUE(New<PopManager>()->CurStageShowState());
}

TEST_F(PopLayoutTest, AFakeHideHidesThePanelOnceAndAFakeShowUndoesIt) {
    const Ref<PanelLayout> layout = New<PanelLayout>(false, false);
    const auto object = New<SceneObject>("Layout");
    object->AddComponent<RectTransform>();
    const Ref<UIPanel> panel = object->AddComponent<UIPanel>();
    layout->Give(panel);
    // A show without an earlier fake hide must leave the flag as it was.
    layout->OnFakeShow();
    EXPECT_TRUE(panel->VisiableOnLoaded()) << "nothing to undo";
    layout->OnFakeHide();
    EXPECT_TRUE(layout->isFakeHide());
    EXPECT_FALSE(panel->VisiableOnLoaded());
    // The flag is set back by hand while the layout still counts as hidden. If the second hide
    // acted again, the flag would turn false.
    panel->SetVisiableOnLoaded(true);
    layout->OnFakeHide();
    EXPECT_TRUE(panel->VisiableOnLoaded()) << "hidden once";
    layout->OnFakeShow();
    EXPECT_FALSE(layout->isFakeHide());
    EXPECT_TRUE(panel->VisiableOnLoaded());
}

} // namespace
} // namespace Testing
