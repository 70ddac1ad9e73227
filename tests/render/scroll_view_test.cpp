/*
 * Checks how a scroll view moves its content under drags, a written velocity and a written
 * normalized position. Most tests call the ScrollRect's handlers directly, while the last sends
 * pointer input through the event system, so that the raycaster and a button take part. Frames
 * have to run between the steps, because gliding and springing back take time.
 */
#include "canvas/button.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/scroll_rect.h"
#include "input/event_system.h"
#include "render/drawing_fixture.h"

namespace Testing {
namespace {

using namespace Engine;

/// A 100 by 100 view at the screen's lower left over content 400 high, whose top starts at the view's top.
class ScrollViewTest : public DrawingTest {
protected:
    ScrollViewTest() {
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        const Ref<Canvas> canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
        const Ref<Image> view = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::White());
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // From -300 a height of 400 reaches up to 100, the view's top. The content can travel 400
        // - 100 = 300.
        content = MakeImage(view->transform(), {0, -300}, {100, 400}, Color::Blue())->rectTransform();
        scroll->SetContent(content);
        RunFrames(1);
    }

    PointerEventData DragData(Vector2 position) const {
        PointerEventData data;
        data.position = position;
        return data;
    }

    // The content's anchored y, which grows as the content moves up: -300 at the start of the
    // content, 0 at its end.
    float Top() const { return content->AnchoredPosition().y; }

    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
};

TEST_F(ScrollViewTest, ADragMovesTheContentAndItGlidesOnSlowingDown) {
    PointerEventData data = DragData({50, 20});
    scroll->OnBeginDrag(data);
    for (int step = 1; step <= 5; ++step) {
        data.position = {50, 20 + static_cast<float>(step) * 10};
        scroll->OnDrag(data);
        // A frame for each step gives the drag a duration, without which it would have no speed to
        // glide on with.
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(Top(), -250);
    scroll->OnEndDrag(data);
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 100);
    RunFrames(3);
    EXPECT_GT(Top(), -250);
    EXPECT_LT(scroll->Velocity().y, speed);
    RunFrames(200);
    // An exact comparison: the glide has to stop, not just fade towards zero.
    EXPECT_EQ(scroll->Velocity(), Vector2());
}

TEST_F(ScrollViewTest, PastAnEdgeItStretchesAndSpringsBack) {
    PointerEventData data = DragData({50, 50});
    scroll->OnBeginDrag(data);
    data.position = {50, 10};
    scroll->OnDrag(data);
    // Dragged 40 down past the top, it shows less than 40.
    EXPECT_GT(Top(), -340);
    EXPECT_LT(Top(), -300);
    scroll->OnEndDrag(data);
    RunFrames(30);
    EXPECT_NEAR(Top(), -300, 0.5f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The data still holds y 10, so this drag also goes 40 down.
    scroll->OnBeginDrag(data);
    data.position = {50, -30};
    scroll->OnDrag(data);
    EXPECT_FLOAT_EQ(Top(), -300);
}

TEST_F(ScrollViewTest, AWrittenVelocityMovesItAndTheNormalizedPositionFollows) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5);
    scroll->SetVelocity({0, 600});
    RunFrames(10);
    EXPECT_GT(Top(), -300);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Top(), 0);
}

TEST_F(ScrollViewTest, AButtonInTheContentIsNotClickedByADrag) {
    const Ref<Image> item = MakeImage(*content, {0, 300}, {100, 50}, Color::Red());
    int clicks = 0;
    item->sceneObject().AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    // The button spans y 0 to 50 and moves up with the drag, so the pointer is still over it on
    // release. Only the drag itself rules out the click.
    Drag({50, 20}, {50, 60}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(Top(), -300);

    scroll->StopMovement();
    RunFrames(60);
    Tap({50, 65});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Testing
