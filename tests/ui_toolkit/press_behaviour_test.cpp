/*
 * Presses and taps one element with the mouse and checks the components that time, count, widen or
 * hold off its input. PressBehaviour and ClickBehaviour are reached through static functions that
 * take the element, so the tests never add them themselves. Timings are counted in frames, and
 * Press and Release also take up frame time. Where a component is removed, a frame runs before its
 * absence is checked.
 */
#include "canvas/button.h"
#include "canvas/graphic_raycaster.h"
#include "input/event_system.h"
#include "render/drawing_fixture.h"
#include "ui/input/click_area.h"
#include "ui/input/click_behaviour.h"
#include "ui/input/press_behaviour.h"
#include "ui/input/set_button_interactable.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// An element of 100 by 40 with its lower left corner at (50, 80), under a real event system fed with mouse
/// events. Frames are 1/30 s long.
class PressBehaviourTest : public DrawingTest {
protected:
    PressBehaviourTest() {
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        const Ref<Canvas> canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
        element = Ref<SceneObject>(
            &MakeImage(canvas->transform(), {50, 80}, {100, 40}, Color::White())->sceneObject());
        RunFrames();
    }

    Ref<SceneObject> element;
};

TEST_F(PressBehaviourTest, AHeldPressIsReadyAfterItsTimeAndReportsFalseOnceWhenReleased) {
    std::vector<bool> reports;
    PressBehaviour::Get(element)->Init(
        [&](Ref<SceneObject> object, bool ready) {
            EXPECT_EQ(object.Get(), element.Get());
            reports.push_back(ready);
        },
        0.5f, 0);
    Press({100, 100});
    // Too short a press reports nothing at all, not even false on release.
    RunFrames(10);
    Release();
    EXPECT_TRUE(reports.empty()) << "released at 0.4 s";

    Press({100, 100});
    // Fourteen frames are 0.47 s, still short of 0.5 s; the two after them cross the limit. Ten
    // more frames of holding must not report true a second time.
    RunFrames(14);
    EXPECT_TRUE(reports.empty());
    RunFrames(2);
    EXPECT_EQ(reports, std::vector<bool>{true});
    RunFrames(10);
    Release();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(PressBehaviour::Get(element)->isPressConditionReady());
    EXPECT_FALSE(PressBehaviour::CheckIsTouchPressureSupported()) << "a mouse has no pressure";
}

TEST_F(PressBehaviourTest, APressureAboveWhatTheDeviceGivesIsNeverMet) {
    int reports = 0;
    // A time of 0 leaves the pressure as the one condition that can hold the report back.
    PressBehaviour::Get(element)->Init([&](Ref<SceneObject>, bool) { ++reports; }, 0, 1000);
    Press({100, 100});
    RunFrames(30);
    Release();
    EXPECT_EQ(reports, 0);
    PressBehaviour::Remove(element);
    RunFrames();
    EXPECT_FALSE(element->GetComponent<PressBehaviour>());
}

TEST_F(PressBehaviourTest, ClickCallbacksCountTheirRegistrationsAndTheLastTakesTheComponent) {
    int clicks = 0;
    // Kept in a variable because unregistering needs the same callback that was registered.
    const ClickCallback counter([&](Ref<SceneObject>, Ref<BaseEventData>) { ++clicks; });
    ClickBehaviour::RegisterEventListener(element, counter);
    ClickBehaviour::RegisterEventListener(element, counter);
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);
    ClickBehaviour::UnRegisterEventListener(element, counter);
    // One of the two registrations is left, so this tap adds a single call: 2 + 1 = 3.
    Tap({100, 100});
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(element->GetComponent<ClickBehaviour>());
    ClickBehaviour::UnRegisterEventListener(element, counter);
    RunFrames();
    EXPECT_FALSE(element->GetComponent<ClickBehaviour>());
}

TEST_F(PressBehaviourTest, AClickAreaWidensTheHitsByItsMargins) {
    element->AddComponent<ClickArea>();
    int clicks = 0;
    ClickBehaviour::RegisterEventListener(element, [&](Ref<SceneObject>, Ref<BaseEventData>) { ++clicks; });
    // The wider area is a child object that the component makes itself, so it gets a few frames to
    // appear before it is looked up.
    RunFrames(3);
    ASSERT_GT(element->transform().ChildCount(), 0);
    const auto& area = dynamic_cast<RectTransform&>(element->transform().GetChild(0));
    EXPECT_EQ(area.sceneObject().Name(), "ClickArea");
    // The element is 100 by 40, so the margins are 20 at each side and 10 above and below. The
    // area covers x from 30 to 170 and y from 70 to 130, which takes in (35, 75) but not (25,
    // 100).
    EXPECT_EQ(area.GetRect().Size(), Vector2(140, 60));
    Tap({35, 75});
    EXPECT_EQ(clicks, 1) << "inside the margin";
    Tap({25, 100});
    EXPECT_EQ(clicks, 1) << "beyond it";
}

TEST_F(PressBehaviourTest, AButtonIsHeldOffForItsDelayInGameTime) {
    const Ref<Button> button = element->AddComponent<Button>();
    const Ref<SetButtonInteractable> delay = element->AddComponent<SetButtonInteractable>();
    delay->target = button;
    delay->delayTime = 2;
    RunFrames(2);
    EXPECT_FALSE(button->Interactable());
    // With the two frames before, 58 frames or 1.93 s have passed of the 2 s; four more bring it
    // to 2.07 s.
    RunFrames(56);
    EXPECT_FALSE(button->Interactable());
    RunFrames(4);
    EXPECT_TRUE(button->Interactable());
}

} // namespace
} // namespace Testing
