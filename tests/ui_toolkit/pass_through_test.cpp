/*
 * Sends mouse taps through overlapping elements and checks which of them receive events.
 * EventRecorder notes what reaches the target and the other element, while covers made later lie
 * in front of both. The covers either pass a tap on to one chosen target, pass it through a
 * further layer, or count it without keeping it from what lies below. The final test leaves taps
 * aside and checks how the drag threshold is scaled.
 */
#include "canvas/graphic_raycaster.h"
#include "input/event_system.h"
#include "render/drawing_fixture.h"
#include "render/material.h"
#include "ui/input/drag_threshold_fix.h"
#include "ui/input/event_permeate.h"
#include "ui/input/no_block_click_handler.h"
#include "ui/lists/touch_scroll.h"
#include "ui_toolkit/event_recorder.h"

#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// Two recording elements, the target at (20, 20) and another at (120, 120), each 50 square, under a real
/// event system fed with mouse events. Frames are 1/30 s long.
class PassThroughTest : public DrawingTest {
protected:
    PassThroughTest() {
        events = New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
        target = Ref<SceneObject>(
            &MakeImage(canvas->transform(), {20, 20}, {50, 50}, Color::Red())->sceneObject());
        other = Ref<SceneObject>(
            &MakeImage(canvas->transform(), {120, 120}, {50, 50}, Color::Blue())->sceneObject());
        targetEvents = target->AddComponent<EventRecorder>();
        otherEvents = other->AddComponent<EventRecorder>();
    }

    Ref<EventSystem> events;
    Ref<Canvas> canvas;
    Ref<SceneObject> target;
    Ref<SceneObject> other;
    Ref<EventRecorder> targetEvents;
    Ref<EventRecorder> otherEvents;
};

TEST_F(PassThroughTest, ATapInTheSpotlightReachesItsTargetAndOneElsewhereNothing) {
    const Ref<Image> spotlight = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color(0, 0, 0, 0.5f));
    // The spotlight gets a material of its own, so the values written to it can be read back here
    // and no other image is changed.
    const auto material = New<Material>(*spotlight->GetMaterial());
    spotlight->SetMaterial(material);
    // Switched off while the component is added, so that its target is already set when the object
    // is switched on.
    spotlight->sceneObject().SetActive(false);
    const Ref<EventPermeate> permeate = spotlight->sceneObject().AddComponent<EventPermeate>();
    permeate->target = target;
    spotlight->sceneObject().SetActive(true);
    // Canvas units run from the canvas's centre, at (100, 100) on the screen.
    EXPECT_EQ(material->GetVector("_Center"), Vector4(-55, -55, 0, 0));
    const float start = material->GetFloat("_Silder");
    // From (45, 45) the corner at (200, 200) is 155 away on both axes, so the hole starts at about
    // 219.2.
    EXPECT_NEAR(start, Vector2(155, 155).Magnitude(), 0.01f) << "the farthest screen corner";
    // The value is half the target's diagonal, about 35.36, so a circle of that radius just takes
    // in its corners.
    EXPECT_NEAR(permeate->diameter, Vector2(50, 50).Magnitude() / 2, 0.01f);

    Tap({45, 45});
    EXPECT_EQ(targetEvents->Events, (std::vector<std::string>{"down", "up", "submit", "click"}));
    // The first of these taps lies on the other element, the second on neither, and the target
    // must hear of none.
    Tap({140, 140});
    Tap({100, 30});
    EXPECT_TRUE(otherEvents->Events.empty()) << "the spotlight covers it";
    EXPECT_EQ(targetEvents->Events.size(), 4u);

    RunFrames(60);
    EXPECT_NEAR(material->GetFloat("_Silder"), permeate->diameter, 0.5f) << "the hole shrank onto the target";
}

TEST_F(PassThroughTest, UnderATouchLayerATapInTheSpotlightReachesItsTargetOnce) {
    const Ref<Image> spotlight = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color(0, 0, 0, 0.5f));
    spotlight->sceneObject().AddComponent<EventPermeate>()->target = target;
    // Made last, the clear layer lies over the spotlight, so the tap has to get through both. A
    // second delivery would show up as extra events in the target's list.
    const Ref<Image> layer = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color(0, 0, 0, 0));
    layer->sceneObject().AddComponent<TouchScroll>();
    Tap({45, 45});
    EXPECT_EQ(targetEvents->Events, (std::vector<std::string>{"down", "up", "submit", "click"}));
}

TEST_F(PassThroughTest, QuickTapsCountWithoutBeingTakenFromTheUiBelow) {
    const Ref<Image> watcher = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color(0, 0, 0, 0));
    const Ref<NoBlockClickHandler> handler = watcher->sceneObject().AddComponent<NoBlockClickHandler>();
    handler->clickTimes = 5;
    int fired = 0;
    handler->clickListener += [&] { ++fired; };
    RunFrames();
    for (int tap = 0; tap < 4; ++tap) {
        Tap({140, 140});
    }
    EXPECT_EQ(fired, 0);
    Tap({140, 140});
    EXPECT_EQ(fired, 1);
    // Five taps at three events each, down, up and click, make 15.
    EXPECT_EQ(otherEvents->Events.size(), 15u) << "the element below got every tap";

    // Three taps, a pause of 25 / 30 = 0.83 s, then four more. Had the count gone on, the second
    // tap after the pause would have been the fifth and fired; since it restarts, only the fifth
    // one after the pause does.
    for (int tap = 0; tap < 3; ++tap) {
        Tap({140, 140});
    }
    RunFrames(25);
    for (int tap = 0; tap < 4; ++tap) {
        Tap({140, 140});
    }
    EXPECT_EQ(fired, 1) << "a pause of 0.8 s started the count again";
    Tap({140, 140});
    EXPECT_EQ(fired, 2);
}

TEST_F(PassThroughTest, TheDragThresholdScalesWithTheScreenWidth) {
    struct Case {
        float normalWidth;
        int threshold;
    };
    // The screen here is 200 wide: 200 / 128 is as 1,125 / 720, truncated from 15.625. A width of 0 in a
    // template gives the largest threshold.
    for (const Case c :
         {Case{200, 10}, Case{128, 15}, Case{100, 20}, Case{0, std::numeric_limits<int>::max()}}) {
        // A new event system for each case, so the threshold of 10 is scaled once and not on top
        // of the case before.
        const Ref<EventSystem> system = New<SceneObject>("Fixed")->AddComponent<EventSystem>();
        system->SetPixelDragThreshold(10);
        system->sceneObject().AddComponent<DragThresholdFix>()->normalWidth = c.normalWidth;
        RunFrames();
        EXPECT_EQ(system->PixelDragThreshold(), c.threshold) << c.normalWidth;
    }
}

} // namespace
} // namespace Testing
