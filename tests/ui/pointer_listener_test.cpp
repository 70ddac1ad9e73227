/*
 * Presses, drags and releases a real button through the event system and checks which listeners
 * answer and when. UIEventListenerMgr attaches a listener component to the target and adds
 * callbacks to its list, and pointer input then reaches these through the canvas raycast. Time is
 * counted in frames, so a press is short or long by the number of frames run between Press and
 * Release. The button's pressed colour serves as a second witness: it changes as soon as a press
 * can no longer become a click and returns when the press ends.
 */
#include "canvas/button.h"
#include "canvas/graphic_raycaster.h"
#include "input/event_system.h"
#include "render/drawing_fixture.h"
#include "ui/base/pointer_click_listener.h"
#include "ui/base/pointer_down_up_listener.h"
#include "ui/base/pointer_forwarding_listeners.h"
#include "ui/base/pointer_long_down_listener.h"
#include "ui/base/ui_event_listener_mgr.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A colour-tint button of 100 by 100 pixels at the lower left corner of an overlay, under a real event
/// system fed with mouse events.
class PointerListenerTest : public DrawingTest {
protected:
    PointerListenerTest() {
        // A move has to exceed 5 pixels before it counts as a drag; the 6 pixel first move in the
        // drag test relies on this.
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>()->SetPixelDragThreshold(5);
        const Ref<Canvas> canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
        target = Ref<SceneObject>(
            MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::White())->sceneObject());
        button = target->AddComponent<Button>();
        RunFrames();
    }

    // The callback keeps a reference to the caller's counter, so it has to be removed before that
    // counter goes out of scope.
    EventListenerDeleg Counter(int& calls) {
        return EventListenerDeleg([&calls](Ref<SceneObject>, Ref<BaseEventData>) { ++calls; });
    }

    // The tint is a grey, so the red channel stands for all three; 1.0 means that the pressed
    // button is not darkened.
    float PressedGrey() const { return button->Colors().pressedColor.r; }

    Ref<SceneObject> target;
    Ref<Button> button;
};

TEST_F(PointerListenerTest, AClickCountsWhileShorterThanTheClickTimeAndTheTintGoesAfterIt) {
    struct Case {
        int heldFrames;
        int calls;
        float greyBeforeRelease;
    };
    // The click time lies between the two cases. Held for 27 frames, the press still counts and
    // the tint stays at 0.78; at 33 it is too long, the tint is gone before the release, and no
    // click follows.
    for (const Case c : {Case{27, 1, 0.78f}, Case{33, 0, 1.0f}}) {
        int calls = 0;
        UIEventListenerMgr::RegisterEventListener<PointerClickListener>(target, Counter(calls));
        Press({50, 50});
        RunFrames(c.heldFrames - 1);
        EXPECT_FLOAT_EQ(PressedGrey(), c.greyBeforeRelease) << c.heldFrames;
        Release();
        RunFrames();
        EXPECT_EQ(calls, c.calls) << c.heldFrames;
        // The release restores the resting tint in both cases, so the second case starts from the
        // same button as the first.
        EXPECT_FLOAT_EQ(PressedGrey(), PointerClickListener::PressedGrey);
        // The counter belongs to this round of the loop, so its callback must go before the round
        // ends.
        UIEventListenerMgr::RemoveEventListener<PointerClickListener>(target);
    }
}

TEST_F(PointerListenerTest, AClickWhoseListenerFailsStillEndsThePress) {
    int calls = 0;
    UIEventListenerMgr::RegisterEventListener<PointerClickListener>(
        target, EventListenerDeleg([&calls](Ref<SceneObject>, Ref<BaseEventData>) {
            ++calls;
            throw std::runtime_error("the listener failed");
        }));
    Tap({50, 50});
    // The frames run past the click time. A press left open by the exception would time out in
    // them and set the tint to 1.0, which the check below would catch.
    RunFrames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(PressedGrey(), PointerClickListener::PressedGrey)
        << "no press is left to tint the button";
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("the listener failed")));
}

// The drag begins at the first move past the event system's threshold, and is measured from there.
TEST_F(PointerListenerTest, AShortDragWithinTheToleranceEndsAsAClick) {
    // The limit is a fraction of the screen width, so 20 pixels are divided by that width.
    UIEventListenerMgr::SetLimitDragLenghtX(20.0f / UIEventListenerMgr::ScreenWidth());
    struct Case {
        float moved;
        int calls;
        float greyWhileDragging;
    };
    // The drag starts at x 46, so the moves end at 61 and 71, both still on the button, and
    // distance alone decides. Measured from the press at 40, the first case would be 21 pixels
    // long and would fail the limit of 20.
    for (const Case c : {Case{15, 1, 0.78f}, Case{25, 0, 1.0f}}) {
        int calls = 0;
        int drags = 0;
        UIEventListenerMgr::RegisterEventListener<PointerClickListener>(target, Counter(calls));
        UIEventListenerMgr::RegisterEventListener<DragListener>(target, Counter(drags));
        Press({40, 50});
        MoveTo({46, 50});
        MoveTo({46 + c.moved, 50});
        EXPECT_FLOAT_EQ(PressedGrey(), c.greyWhileDragging) << c.moved;
        // This proves that a drag really began, so the click in the first case is not just an
        // ordinary tap.
        EXPECT_GT(drags, 0);
        Release();
        EXPECT_EQ(calls, c.calls) << c.moved;
        UIEventListenerMgr::ClearAllEventListener(target);
    }
}

TEST_F(PointerListenerTest, ALongPressFiresOnceAfterTheClickTime) {
    int calls = 0;
    UIEventListenerMgr::RegisterEventListener<PointerLongDownListener>(target, Counter(calls));
    Press({50, 50});
    // Released early, the press must also cancel its timer: the 60 frames that follow would let a
    // forgotten one fire.
    RunFrames(15);
    Release();
    RunFrames(60);
    EXPECT_EQ(calls, 0);
    Press({50, 50});
    // Held well past the click time, the press still fires just once and does not repeat.
    RunFrames(90);
    Release();
    EXPECT_EQ(calls, 1);
}

TEST_F(PointerListenerTest, ADownUpListenerDelaysAReleaseInThePressFrame) {
    const Ref<PointerDownUpListener> listener = target->AddComponent<PointerDownUpListener>();
    std::vector<std::string> calls;
    listener->pointerDownAction = [&](Ref<SceneObject>) { calls.push_back("down"); };
    listener->pointerUpAction = [&](Ref<SceneObject>) { calls.push_back("up"); };
    listener->pointerLongAction = [&](Ref<SceneObject>) { calls.push_back("long"); };
    const auto data = New<PointerEventData>();

    // The handlers are called directly, with no frame between them, to put press and release into
    // the same frame. The press is reported at once and the release is held back for a few frames:
    // still absent after two, delivered after four.
    listener->OnPointerDown(*data);
    listener->OnPointerUp(*data);
    EXPECT_EQ(calls, std::vector<std::string>{"down"});
    RunFrames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"down"});
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));

    // A later release cancels the delayed one and delivers its own at once.
    calls.clear();
    listener->OnPointerDown(*data);
    listener->OnPointerUp(*data);
    RunFrames();
    // This second release arrives while the first is still held back. A single "up" after ten more
    // frames shows that the two do not add up.
    listener->OnPointerUp(*data);
    RunFrames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));

    calls.clear();
    // Through the event system a press held for 40 frames reports "long" while it is still down,
    // and the release comes last.
    Press({50, 50});
    RunFrames(40);
    Release();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "long", "up"}));
}

TEST_F(PointerListenerTest, CallbacksRunInOrderAndTheListKeepsItsShapeRulesDuringAPass) {
    std::vector<std::string> calls;
    const Ref<PointerDownListener> listener = target->AddComponent<PointerDownListener>();
    // Declared ahead of its value because first has to refer to it; it is assigned below, before
    // any press can run first.
    EventListenerDeleg second;
    const EventListenerDeleg appended(
        [&](Ref<SceneObject>, Ref<BaseEventData>) { calls.push_back("appended"); });
    const EventListenerDeleg first([&](Ref<SceneObject> self, Ref<BaseEventData>) {
        calls.push_back("first");
        EXPECT_EQ(self.Get(), target.Get());
        // Both changes are made while the list is being walked. The removed callback, which has
        // not had its turn yet, is skipped, and the appended one still runs in this same pass.
        // Removal works although the list received its own copy, so copies of a delegate compare
        // equal.
        listener->RemoveEventCBFunc(second);
        listener->AddEventCBFunc(appended);
    });
    second = EventListenerDeleg([&](Ref<SceneObject>, Ref<BaseEventData>) { calls.push_back("second"); });
    const EventListenerDeleg third([&](Ref<SceneObject>, Ref<BaseEventData>) { calls.push_back("third"); });
    for (const EventListenerDeleg& callback : {first, second, third}) {
        UIEventListenerMgr::RegisterEventListener<PointerDownListener>(target, callback);
    }
    Press({50, 50});
    Release();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "appended"}));
    // The list now holds first, third and appended; the removed entry leaves no gap behind.
    EXPECT_EQ(listener->_eventFuncs.size(), 3u);
}

TEST_F(PointerListenerTest, ListenersComeAndGoAsTheManagerAndTheirListsSay) {
    int calls = 0;
    const EventListenerDeleg counter = Counter(calls);
    UIEventListenerMgr::RegisterEventListener<PointerUpListener>(target, counter);
    UIEventListenerMgr::RegisterEventListener<PointerUpListener>(target, counter);
    Press({50, 50});
    Release();
    EXPECT_EQ(calls, 2) << "the same callback twice is called twice";

    const Ref<PointerUpListener> listener = target->GetComponent<PointerUpListener>();
    // One of the two equal entries goes, so the list is not empty and the listener stays.
    listener->RemoveEventCBFunc(counter);
    EXPECT_TRUE(listener);
    // Clearing empties the list but keeps the component, unlike a removal that finds the list
    // empty afterwards.
    UIEventListenerMgr::ClearEventCallBack<PointerUpListener>(target);
    EXPECT_TRUE(listener);
    // Nothing is left to remove, yet the check for an empty list still runs and destroys the
    // listener.
    listener->RemoveEventCBFunc(counter);
    EXPECT_FALSE(listener) << "a list left empty takes its listener with it";

    target->AddComponent<PointerDownUpListener>();
    UIEventListenerMgr::RegisterEventListener<PointerEnterListener>(target, counter);
    UIEventListenerMgr::RegisterEventListener<PointerExitListener>(target, counter);
    UIEventListenerMgr::SetEnableEventListener<PointerExitListener>(target, false);
    EXPECT_FALSE(target->GetComponent<PointerExitListener>()->Enabled());
    // This clears listeners of the PointerEventListener family, including the disabled one.
    // PointerDownUpListener is not of that family and survives.
    UIEventListenerMgr::ClearAllEventListener(target);
    EXPECT_FALSE(target->GetComponent<PointerEventListener>());
    EXPECT_TRUE(target->GetComponent<PointerDownUpListener>());
    EXPECT_FALSE(UIEventListenerMgr::RegisterEventListener<PointerUpListener>(nullptr, counter));
}

} // namespace
} // namespace Testing
