/*
 * Drives a horizontal image gallery, and transparent touch layers laid over its scroll view,
 * through simulated frames and mouse input. The gallery tests set the strip's position and
 * velocity, end the drag by a direct call and let the move finish, then compare the current image,
 * the position and the list of finish callbacks. The layer tests send drags and taps as mouse
 * input instead, and check what the layers and the objects beneath them hear, and how often. Both
 * groups share one fixture, in which the images have to be made before the gallery is initialised.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/scroll_rect.h"
#include "input/event_system.h"
#include "input/execute_events.h"
#include "render/drawing_fixture.h"
#include "ui/base/pointer_forwarding_listeners.h"
#include "ui/lists/scroll_gallery.h"
#include "ui/lists/touch_scroll.h"
#include "ui_toolkit/event_recorder.h"

namespace Testing {
namespace {

using namespace Engine;

/// A view 100 wide at the screen's lower left over a strip of images 100 wide each, with the action driver
/// for the automatic moves. Frames are 1/30 s long.
class ScrollGalleryTest : public DrawingTest {
protected:
    // With inertia off the view does not coast after a release, so the gallery's own move decides
    // where the strip ends. The event system and the raycaster serve the touch tests, whose mouse
    // input has to find its target on the canvas.
    ScrollGalleryTest() {
        Spawn<ZqAction::ZqActionBehaviour>("Actions");
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
        const Ref<Image> view = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::White());
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        gallery = view->sceneObject().AddComponent<ScrollGallery>();
        gallery->ScrollFinishCallBack += [this](int image) { finished.push_back(image); };
    }

    // The strip is as wide as its images together. Five images make 500 in a view of 100, which
    // leaves 400 to scroll, so one image is 100 / 400 = 0.25 of the normalized range.
    void MakeImages(int count) {
        content = MakeRect(scroll->transform(), {0, 0}, {100.0f * static_cast<float>(count), 100}, "Content");
        for (int image = 0; image < count; ++image) {
            MakeImage(*content, {100.0f * static_cast<float>(image), 0}, {100, 100}, Color::Green());
        }
        scroll->SetContent(content);
        RunFrames();
    }

    /// Ends a drag that left the strip at the position, and lets the move run its course.
    void ReleaseAt(float position, float velocity = 0) {
        // Position and velocity have to be in place before OnEndDrag, which picks the target image
        // from them. The twelve frames afterwards are 0.4 s, enough for the move to arrive.
        scroll->SetHorizontalNormalizedPosition(position);
        scroll->SetVelocity({velocity, 0});
        PointerEventData data;
        gallery->OnEndDrag(data);
        RunFrames(12);
    }

    float Position() const { return scroll->HorizontalNormalizedPosition(); }

    Ref<Canvas> canvas;
    Ref<ScrollRect> scroll;
    Ref<ScrollGallery> gallery;
    Ref<RectTransform> content;
    // Image indices in the order in which their moves finished, filled by the gallery's callback.
    std::vector<int> finished;
};

TEST_F(ScrollGalleryTest, AReleasedDragSettlesOnTheNearestImageAndAFlingMovesOneOn) {
    MakeImages(5);
    gallery->initGallery(1, false);
    for (int image = 0; image < 5; ++image) {
        EXPECT_FLOAT_EQ(gallery->SnapPosition(image), 0.25f * static_cast<float>(image));
    }
    struct Case {
        float position;
        float velocity;
        // The image the strip should settle on. A fling counts from the nearest image: at 0.3 a
        // velocity of -150 goes from 1 on to 2, at 0.55 a velocity of 150 goes from 2 back to 1,
        // and at 0.02 the strip stays at 0, since no image comes before it.
        int image;
    };
    // Half-way between images 1 and 2 lies 0.375, which still belongs to image 1.
    for (const Case c : {Case{0.4f, 0, 2}, Case{0.375f, 0, 1}, Case{0.3f, 0, 1}, Case{0.3f, -150, 2},
                         Case{0.55f, 150, 1}, Case{0.02f, 150, 0}}) {
        finished.clear();
        ReleaseAt(c.position, c.velocity);
        EXPECT_EQ(gallery->currentImg, c.image) << c.position << " at " << c.velocity;
        EXPECT_FLOAT_EQ(Position(), gallery->SnapPosition(c.image));
        EXPECT_EQ(finished, std::vector<int>{c.image});
        // The view is switched off while a move runs, so it has to be on again once the strip has
        // arrived, or the next drag would do nothing.
        EXPECT_TRUE(scroll->Enabled());
        EXPECT_FALSE(gallery->isRunning);
    }
}

TEST_F(ScrollGalleryTest, TwoToAPageStartAtTheSecondImageAndEndAtTheLast) {
    MakeImages(5);
    gallery->initGallery(2, false);
    // The current image is the last one on the page: images 0 and 1 are showing, so the index
    // starts at 1 and cannot go lower. The positions run from image 1 at 0 to image 4 at 1, which
    // is three steps.
    EXPECT_EQ(gallery->currentImg, 1);
    EXPECT_FALSE(gallery->canGoToPrevImg());
    EXPECT_FLOAT_EQ(gallery->SnapPosition(1), 0);
    EXPECT_FLOAT_EQ(gallery->SnapPosition(4), 1);
    for (int step = 0; step < 3; ++step) {
        gallery->goToNextImg();
        RunFrames(12);
    }
    EXPECT_EQ(gallery->currentImg, 4);
    EXPECT_FALSE(gallery->canGoToNextImg());
    EXPECT_FLOAT_EQ(Position(), 1);
    EXPECT_EQ(finished, (std::vector<int>{2, 3, 4}));
    gallery->goToPrevImg();
    RunFrames(12);
    EXPECT_EQ(gallery->currentImg, 3);
}

TEST_F(ScrollGalleryTest, AutoScrollMovesOnEveryFiveSecondsAndWrapsToTheStart) {
    MakeImages(3);
    gallery->initGallery(1, true);
    // 140 frames are 4.67 s, just short of the first advance at 5 s. The next 20 reach 5.33 s,
    // which leaves time for the move itself to finish.
    RunFrames(140);
    EXPECT_TRUE(finished.empty());
    RunFrames(20);
    EXPECT_EQ(finished, std::vector<int>{1});
    RunFrames(160);
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
    RunFrames(160);
    EXPECT_EQ(finished, (std::vector<int>{1, 2, 0}));
    EXPECT_FLOAT_EQ(Position(), 0);
    // A move by hand puts the pending advance off by another five seconds.
    RunFrames(100);
    gallery->moveToImgByIndex(0);
    // Counted from the start, the move by hand comes at frame 580, and the old advance was due at
    // about 600. By frame 680 only the move by hand has arrived. The advance now falls at about
    // 730, within the last 70 frames.
    RunFrames(100);
    EXPECT_EQ(finished.size(), 4u) << "the zero-length move still arrives";
    RunFrames(70);
    EXPECT_EQ(finished.size(), 5u);
}

TEST_F(ScrollGalleryTest, AStripThatFitsOnAPageIsSwitchedOffAndIgnoresDrags) {
    MakeImages(2);
    gallery->initGallery(2, true);
    EXPECT_FALSE(scroll->Enabled());
    // Two images at two to a page leave nothing to scroll. Neither a drag, nor a step, nor 200
    // frames (6.67 s) with automatic scrolling asked for may start a move.
    ReleaseAt(0.8f);
    gallery->goToNextImg();
    RunFrames(200);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(gallery->currentImg, 1);
}

TEST_F(ScrollGalleryTest, SettingUpAgainDuringAMoveLeavesTheViewScrollable) {
    MakeImages(4);
    gallery->initGallery(1, false);
    gallery->goToNextImg();
    // Two frames leave the move still under way, so the second set-up has to end it and switch the
    // view on again without waiting for it to arrive.
    RunFrames(2);
    ASSERT_FALSE(scroll->Enabled()) << "no drag during a move";
    gallery->initGallery(1, false);
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_FALSE(gallery->isRunning);
    EXPECT_EQ(gallery->currentImg, 0);
}

/// A scroll view with a touch layer over it, fed with real mouse input.
class TouchScrollTest : public ScrollGalleryTest {
protected:
    // A layer is added to the canvas after the view, so it lies over the view and meets the mouse
    // first, and a second layer lies over the first. Its zero alpha does not keep it from being
    // hit.
    Ref<TouchScroll> AddLayer() {
        const Ref<Image> layer = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color(0, 0, 0, 0));
        return layer->sceneObject().AddComponent<TouchScroll>();
    }
};

TEST_F(TouchScrollTest, ADragOnTheLayerIsReportedAndStillScrollsTheViewBeneath) {
    MakeImages(5);
    const Ref<TouchScroll> layer = AddLayer();
    std::vector<std::string> seen;
    layer->onPointerDownAction = [&](Ref<PointerEventData>) { seen.push_back("down"); };
    layer->onBeginDragAction = [&](Ref<PointerEventData>) { seen.push_back("begin"); };
    layer->onDragAction = [&](Ref<PointerEventData>) { seen.push_back("drag"); };
    layer->onEndDragAction = [&](Ref<PointerEventData>) { seen.push_back("end"); };
    // The way of 60 is made in five steps of 12. The first step is used up by the threshold, which
    // leaves 48 for the view to follow.
    Drag({80, 50}, {20, 50}, 5);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), "down");
    EXPECT_EQ(seen.back(), "end");
    // The drag begins one step in, past the drag threshold, and the view follows from there.
    EXPECT_NEAR(content->AnchoredPosition().x, -48, 1);
}

TEST_F(TouchScrollTest, TwoOverlappingLayersHandEachEventOnWithoutEndlessRelaying) {
    MakeImages(5);
    const Ref<TouchScroll> lower = AddLayer();
    const Ref<TouchScroll> upper = AddLayer();
    int lowerDrags = 0;
    int upperDrags = 0;
    lower->onDragAction = [&](Ref<PointerEventData>) { ++lowerDrags; };
    upper->onDragAction = [&](Ref<PointerEventData>) { ++upperDrags; };
    // Five steps of 10, less the first, move the strip by 40. A drag relayed twice would make the
    // two counts differ.
    Drag({80, 50}, {30, 50}, 5);
    EXPECT_GT(upperDrags, 0);
    EXPECT_EQ(lowerDrags, upperDrags) << "each layer heard each drag once";
    EXPECT_NEAR(content->AnchoredPosition().x, -40, 1);
}

TEST_F(TouchScrollTest, TwoOverlappingLayersOverAButtonLetEachTapAndDragReachItOnce) {
    MakeImages(5);
    int viewDrags = 0;
    // This listener sits on the view itself, under the button and both layers, so it counts what
    // gets through the whole stack.
    scroll->sceneObject().AddComponent<ZqFrame::DragListener>()->AddEventCBFunc(
        [&](Ref<SceneObject>, Ref<BaseEventData>) { ++viewDrags; });
    const Ref<Image> button = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::Blue());
    const Ref<EventRecorder> pressed = button->sceneObject().AddComponent<EventRecorder>();
    const Ref<TouchScroll> lower = AddLayer();
    const Ref<TouchScroll> upper = AddLayer();
    int upperClicks = 0;
    int lowerClicks = 0;
    upper->onPointerClickAction = [&](Ref<PointerEventData>) { ++upperClicks; };
    lower->onPointerClickAction = [&](Ref<PointerEventData>) { ++lowerClicks; };
    Tap({50, 50});
    EXPECT_EQ(pressed->Events, (std::vector<std::string>{"down", "up", "click"})) << "the tap is not lost";
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 1);

    int upperDrags = 0;
    upper->onDragAction = [&](Ref<PointerEventData>) { ++upperDrags; };
    Drag({80, 50}, {30, 50}, 5);
    EXPECT_GT(upperDrags, 0);
    EXPECT_EQ(viewDrags, upperDrags) << "the view beneath hears each drag once";
}

TEST_F(TouchScrollTest, AClickReachesOnlyTheFirstObjectBeneath) {
    // Later children of the canvas lie on top, so front is the first object under the layer and
    // back the second.
    const Ref<Image> back = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::Red());
    const Ref<Image> front = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::Blue());
    const Ref<EventRecorder> backEvents = back->sceneObject().AddComponent<EventRecorder>();
    const Ref<EventRecorder> frontEvents = front->sceneObject().AddComponent<EventRecorder>();
    const Ref<TouchScroll> layer = AddLayer();
    int clicks = 0;
    layer->onPointerClickAction = [&](Ref<PointerEventData>) { ++clicks; };
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frontEvents->Events, (std::vector<std::string>{"down", "up", "click"}));
    // The press and its release are passed on to both objects; the click stops at the first.
    EXPECT_EQ(backEvents->Events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(TouchScrollTest, AClickMadeInsideThePointerUpCallbackLeavesThatPointerUpToTheObjectBeneath) {
    const Ref<Image> button = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::Blue());
    const Ref<EventRecorder> pressed = button->sceneObject().AddComponent<EventRecorder>();
    const Ref<TouchScroll> layer = AddLayer();
    // The nested click arrives while the layer is still handling the pointer up. A single guard
    // against relaying, shared by both kinds of event, would lose one of the two.
    layer->onPointerUpAction = [&](Ref<PointerEventData> data) {
        ExecuteEvents::Execute(Ref<SceneObject>(&layer->sceneObject()), *data,
                               &IPointerClickHandler::OnPointerClick);
    };
    Tap({50, 50});
    // The first click is the one made in the callback, which runs before the up is handed on. The
    // second is the tap's own.
    EXPECT_EQ(pressed->Events, (std::vector<std::string>{"down", "click", "up", "click"}))
        << "the click has a hand-on of its own";
}

} // namespace
} // namespace Testing
