/*
 * Checks a button's click event from two sides: a Lua listener that hears simulated mouse input,
 * and the calls that a packed template saves in the event. The first test builds its scene with
 * `MakeButton` and drives it with `Click`; the second loads its button from a bundle and invokes
 * the event directly, without window or input.
 */
#include "bundle/bundle.h"
#include "canvas/button.h"
#include "canvas/canvas.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "host/window.h"
#include "input/event_system.h"
#include "input/input.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;

class WidgetEventTest : public ScriptTest {
protected:
    /// A 100 by 100 button whose lower left corner is at (50, 50) of a 200 by 200 window.
    Ref<Button> MakeButton() {
        Window::Open({.width = 200, .height = 200, .headless = true});
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        const Ref<SceneObject> canvas = New<SceneObject>("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        const Ref<SceneObject> pad = New<SceneObject>("Pad", canvas->transform());
        const Ref<RectTransform> rect = pad->AddComponent<RectTransform>();
        // With both anchors and the pivot at (0, 0), the position places the lower left corner and
        // the size delta is the whole size, so the button covers 50 to 150 on both axes.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({100, 100});
        rect->SetAnchoredPosition({50, 50});
        pad->AddComponent<Image>();
        return pad->AddComponent<Button>();
    }

    void Click() {
        // The middle of the button: 50 + 100 / 2 = 100 on each axis. Press and release are fed
        // before separate frames, so no frame sees both at once.
        Input::FeedMouseMove({100, 100});
        Input::FeedMouseButton(0, true);
        RunFrames(1);
        Input::FeedMouseButton(0, false);
        RunFrames(1);
    }
};

TEST_F(WidgetEventTest, AListenerThatAScriptAddsThroughTheWidgetsPropertyHearsARealClick) {
    const Ref<Button> button = MakeButton();
    lua->Globals()->Set(Value("button"), Value(button));
    lua->DoString(R"lua(
        Clicks = 0
        function Count() Clicks = Clicks + 1 end
        button.OnClick:AddListener(Count)
    )lua");
    // `rawequal` skips metamethods, so both reads must give the very same Lua object.
    EXPECT_TRUE(Evaluate("rawequal(button.OnClick, button.OnClick)").AsBool());
    Click();
    EXPECT_EQ(Evaluate("Clicks").AsNumber(), 1);

    // `Count` is a global, so this chunk can name the same function value that the first one
    // added.
    lua->DoString("button.OnClick:RemoveListener(Count)");
    Click();
    EXPECT_EQ(Evaluate("Clicks").AsNumber(), 1);
}

TEST_F(WidgetEventTest, ATemplatesSavedCallsReachEveryCloneButListenersAddedLaterStayBehind) {
    Pack({{"bundles/panels/Pad.template", R"({
        "components": {"Button": {"_onClick": {"_calls": [{"target": "Lamp", "method": "SetActive", "argument": false}]}}},
        "children": [{"name": "Lamp"}]
    })"}});
    const Ref<Button> original = Bundle::LoadFromFile(BundlePath("panels"))->Load<Button>("Pad");
    ASSERT_TRUE(original);
    int clicks = 0;
    original->OnClick().AddListener([&] { ++clicks; });

    const Ref<Button> clone = Clone(*original);
    EXPECT_NE(&clone->OnClick(), &original->OnClick());
    clone->OnClick().Invoke();
    // The clone's saved call must switch off the clone's own `Lamp`, not the template's.
    EXPECT_FALSE(clone->transform().Find("Lamp")->sceneObject().ActiveSelf());
    EXPECT_TRUE(original->transform().Find("Lamp")->sceneObject().ActiveSelf());
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace Testing
