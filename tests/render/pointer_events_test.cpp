/*
 * Drives a pointer over small canvases and checks which objects hear about it and in what order. A
 * press is turned into a raycast by the event system and the canvas's raycaster, and the result
 * reaches the hit object or a parent that handles it. Most tests read the list kept by a recording
 * component, while the last two look at what buttons and toggles make of the same events. Images
 * are given by lower left corner and size, which decides what each press hits.
 */
#include "canvas/button.h"
#include "canvas/canvas_group.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/toggle.h"
#include "input/event_system.h"
#include "render/drawing_fixture.h"

namespace Testing {
namespace {

using namespace Engine;

/// Writes down every pointer event that reaches its object, in order.
class ZQ_CLASS EventRecorder : public ScriptBehaviour,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IPointerClickHandler,
                               public IPointerEnterHandler,
                               public IPointerExitHandler,
                               public IBeginDragHandler,
                               public IDragHandler,
                               public IEndDragHandler {
public:
    ZQ_NATIVE std::vector<std::string> events;
    // Lets a test run code in the middle of a click being delivered. It may be left empty.
    ZQ_NATIVE std::function<void(PointerEventData&)> onClick;

    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData& data) override {
        // Noted before the callback runs, so the list already holds the click when the callback
        // looks at it.
        events.push_back("click");
        if (onClick) {
            onClick(data);
        }
    }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin-drag"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end-drag"); }
};

// Sets up what pointer input needs here: an event system, and a canvas with a raycaster to find
// the graphics under the pointer.
class PointerEventsTest : public DrawingTest {
protected:
    PointerEventsTest() {
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
    }

    Ref<Canvas> canvas;
};

using Events = std::vector<std::string>;

TEST_F(PointerEventsTest, APressAndReleaseInPlaceIsAClick) {
    const Ref<Image> image = MakeImage(canvas->transform(), {50, 50}, {100, 100}, Color::White());
    const Ref<EventRecorder> recorder = image->sceneObject().AddComponent<EventRecorder>();
    // The image covers 50 to 150 both ways, so the pointer starts outside. Pressing at 100 also
    // moves it there, which is where "enter" comes from.
    MoveTo({10, 10});
    Press({100, 100});
    Release();
    MoveTo({190, 190});
    EXPECT_EQ(recorder->events, Events({"enter", "down", "up", "click", "exit"}));
}

TEST_F(PointerEventsTest, NoClickFollowsOnceADragBegan) {
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::White());
    const Ref<EventRecorder> recorder = image->sceneObject().AddComponent<EventRecorder>();
    Press({100, 100});
    // Three moves give two drags, as a step of 4 is too short to report one. The pointer returns
    // to where it was pressed before the release, and still no click follows.
    MoveTo({104, 100});
    MoveTo({130, 100});
    MoveTo({100, 100});
    Release();
    EXPECT_EQ(recorder->events, Events({"enter", "down", "begin-drag", "drag", "drag", "up", "end-drag"}));
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerAndTheTopmostGraphicTakesThem) {
    const Ref<Image> panel = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::White());
    const Ref<EventRecorder> parent = panel->sceneObject().AddComponent<EventRecorder>();
    // This child lies on top at {100, 100} but handles nothing, so the press goes up to the
    // panel's recorder.
    MakeImage(panel->transform(), {50, 50}, {100, 100}, Color::Red());
    const Ref<Image> under = MakeImage(canvas->transform(), {60, 60}, {10, 10}, Color::Blue());
    under->SetRaycastTarget(false);
    const Ref<EventRecorder> covered = MakeImage(canvas->transform(), {0, 0}, {10, 10}, Color::Red())
                                           ->sceneObject()
                                           .AddComponent<EventRecorder>();
    // Made last, so it is drawn over the recorder's image and takes the press at {5, 5}. Events go
    // up to parents and not across to siblings, so the covered one hears nothing.
    MakeImage(canvas->transform(), {0, 0}, {20, 20}, Color::Green());

    Press({100, 100});
    Release();
    EXPECT_EQ(parent->events, Events({"enter", "down", "up", "click"}));
    Press({5, 5});
    Release();
    EXPECT_TRUE(covered->events.empty());
}

TEST_F(PointerEventsTest, TransparentGroupsStillTakeInputUnlessTheyStopRaycasts) {
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::White());
    const Ref<EventRecorder> recorder = image->sceneObject().AddComponent<EventRecorder>();
    const Ref<CanvasGroup> group = image->sceneObject().AddComponent<CanvasGroup>();
    // Invisible, but still hit by raycasts: alpha alone does not turn input off.
    group->SetAlpha(0);
    Press({100, 100});
    Release();
    EXPECT_THAT(recorder->events, testing::Contains("click"));

    // Emptied so that the click from the first half cannot be mistaken for a new one.
    recorder->events.clear();
    group->SetBlocksRaycasts(false);
    Press({100, 100});
    Release();
    EXPECT_THAT(recorder->events, testing::Not(testing::Contains("click")));
}

TEST_F(PointerEventsTest, AHandlerMayRaycastAgain) {
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::White());
    const Ref<EventRecorder> recorder = image->sceneObject().AddComponent<EventRecorder>();
    std::vector<RaycastResult> inner;
    // Raycasts again while the event system is still delivering the click. The results go to a
    // separate list, and the outer delivery must not be disturbed.
    recorder->onClick = [&](PointerEventData& data) { EventSystem::Current()->RaycastAll(data, inner); };
    Press({100, 100});
    Release();
    // Ends the test if nothing was hit, because front() needs an element.
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner.front().gameObject.Get(), &image->sceneObject());
    EXPECT_EQ(recorder->events.back(), "click");
}

TEST_F(PointerEventsTest, ButtonsTintWhilePressedAndClickOnce) {
    const Ref<Image> image = MakeImage(canvas->transform(), {50, 50}, {100, 100}, Color::White());
    const Ref<Button> button = image->sceneObject().AddComponent<Button>();
    ColorBlock colors = button->Colors();
    // Without a fade the pressed tint is complete in the next drawn frame. The colors are a copy,
    // so they have to be set back on the button.
    colors.fadeDuration = 0;
    button->SetColors(colors);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });

    Press({100, 100});
    // Drawn while the button is still held. The image is white, so the pixel shows the pressed
    // tint itself.
    EXPECT_THAT(PixelAt(*DrawFrame(), 100, 100), IsColor({199, 199, 199}));
    Release();
    EXPECT_EQ(clicks, 1);
    // The same press and release must leave the count at 1 once the button is not interactable.
    button->SetInteractable(false);
    Press({100, 100});
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, TogglesInAGroupKeepOneOn) {
    const Ref<ToggleGroup> group = canvas->sceneObject().AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; i < 3; ++i) {
        const Ref<Image> box =
            MakeImage(canvas->transform(), {static_cast<float>(i) * 60, 0}, {50, 50}, Color::White());
        toggles.push_back(box->sceneObject().AddComponent<Toggle>());
        toggles.back()->SetGroup(group);
    }
    std::vector<bool> changes;
    // Added after the toggles joined the group, so that changes during setup are not recorded.
    toggles[1]->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    Press({85, 25});
    Release();
    EXPECT_TRUE(toggles[1]->IsOn());
    Press({25, 25});
    Release();
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    // Pressing the toggle that is already on does not switch it off, since the group would be left
    // with none.
    Press({25, 25});
    Release();
    EXPECT_TRUE(toggles[0]->IsOn());
    // The middle toggle was pressed once. Its second change came from the group, which shows that
    // listeners are told about those as well.
    EXPECT_EQ(changes, std::vector<bool>({true, false}));
}

} // namespace
} // namespace Testing
