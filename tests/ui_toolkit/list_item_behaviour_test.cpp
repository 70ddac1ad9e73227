/*
 * Sends presses, drags and releases to a list cell and checks whether they end as a click, a long
 * press or a drag. The fixture builds a canvas with a scroll view, its content and one cell, and
 * records the cell's clicks and long presses in order in `calls`. Most tests go through the event
 * system, press, let frames pass and release, then read `calls`, the button's pressed tint and the
 * content's position. One test also calls the drag methods directly, to control the position and
 * the velocity exactly.
 */
#include "canvas/button.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/scroll_rect.h"
#include "input/event_system.h"
#include "render/drawing_fixture.h"
#include "ui/lists/list_item_behaviour.h"
#include "ui/lists/touch_scroll.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A scroll view that counts the drag steps that reach it.
class CountingScrollRect : public ScrollRect {
public:
    int drags = 0;

    // Counts the step and then hands it to the base class, without which the content would not
    // move.
    void OnDrag(PointerEventData& eventData) override {
        ++drags;
        ScrollRect::OnDrag(eventData);
    }
};

/// A 100 by 100 scroll view at the screen's lower left over content 400 high, whose top cell of 100 by 100
/// carries a colour-tint button and the behaviour, under a real event system fed with mouse events.
class ListItemBehaviourTest : public DrawingTest {
protected:
    ListItemBehaviourTest() {
        // A pointer has to move 5 pixels to start a drag, so the 12 unit steps of the drag tests
        // pass this at the first move.
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>()->SetPixelDragThreshold(5);
        const Ref<Canvas> canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
        const Ref<Image> view = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::White());
        scroll = view->sceneObject().AddComponent<CountingScrollRect>();
        scroll->SetHorizontal(false);
        // From -300 and 400 high, the content reaches up to 100, so its top edge meets the view's.
        // At 300 within it, the cell covers 0 to 100, the whole view.
        content = MakeImage(view->transform(), {0, -300}, {100, 400}, Color::Blue())->rectTransform();
        scroll->SetContent(content);
        cell = Ref<SceneObject>(&MakeImage(*content, {0, 300}, {100, 100}, Color::Red())->sceneObject());
        button = cell->AddComponent<Button>();
        item = cell->AddComponent<ListItemBehaviour>();
        item->SetScrollView(scroll);
        item->OnItemPointerClick += [this](Ref<PointerEventData>) { calls.push_back("click"); };
        item->OnItemLongDown += [this](Ref<PointerEventData>) { calls.push_back("long"); };
        RunFrames();
    }

    // The tint is a grey, so its red channel stands for the colour; 1 is white.
    float PressedGrey() const { return button->Colors().pressedColor.r; }
    // Rests at -300 and rises as the content is dragged up.
    float Top() const { return content->AnchoredPosition().y; }

    Ref<CountingScrollRect> scroll;
    Ref<RectTransform> content;
    Ref<SceneObject> cell;
    Ref<Button> button;
    Ref<ListItemBehaviour> item;
    std::vector<std::string> calls;
};

// Frames are 1/30 s long, and the click time is 1 s.
TEST_F(ListItemBehaviourTest, AShortTapClicksAndALongHoldGivesOneLongPressAndNoClick) {
    struct Case {
        int heldFrames;
        bool withScrollView;
        std::vector<std::string> calls;
        float greyBeforeRelease;
    };
    // 5 frames are about 0.17 s, within the click time; 45 frames are 1.5 s, beyond it. Each
    // length is tried with and without a scroll view, which must not change the outcome.
    const std::vector<Case> cases = {
        {5, true, {"click"}, 0.78f},
        {5, false, {"click"}, 0.78f},
        {45, true, {"long"}, 1.0f},
        {45, false, {"long"}, 1.0f},
    };
    for (const Case& c : cases) {
        // The fixture's handlers keep appending, so each case starts from an empty record.
        calls.clear();
        item->SetScrollView(c.withScrollView ? scroll : nullptr);
        Press({50, 50});
        RunFrames(c.heldFrames - 1);
        EXPECT_FLOAT_EQ(PressedGrey(), c.greyBeforeRelease) << c.heldFrames;
        Release();
        RunFrames(5);
        EXPECT_EQ(calls, c.calls) << c.heldFrames << " " << c.withScrollView;
        // The tint must be back before the next case, which expects to start from it.
        EXPECT_FLOAT_EQ(PressedGrey(), ListItemBehaviour::PressedGrey);
        EXPECT_FLOAT_EQ(Top(), -300) << "a press alone scrolls nothing";
    }
}

TEST_F(ListItemBehaviourTest, WithNoLongPressHandlerAHoldFiresNothingAndTheTintTurnsWhite) {
    // Removes the handler that the fixture added. The hold of 40 frames is about 1.33 s, so the
    // release comes too late for a click.
    item->OnItemLongDown.Clear();
    Press({50, 50});
    RunFrames(40);
    EXPECT_FLOAT_EQ(PressedGrey(), 1.0f);
    Release();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListItemBehaviourTest, ADragThroughTheCellScrollsTheListAndReportsToTheBackground) {
    const Ref<ListItemBehaviour> background = content->sceneObject().AddComponent<ListItemBehaviour>();
    item->SetScrollBG(Ref<SceneObject>(&content->sceneObject()));
    std::vector<std::string> heard;
    background->OnItemBeginDrag += [&](Ref<SceneObject> from, Ref<PointerEventData>) {
        // The background hears of the drag with the cell as its source, not itself.
        EXPECT_EQ(from.Get(), cell.Get());
        heard.push_back("begin");
    };
    background->OnItemDrag += [&](Ref<SceneObject>, Ref<PointerEventData>) { heard.push_back("drag"); };
    background->OnItemEndDrag += [&](Ref<SceneObject>, Ref<PointerEventData>) { heard.push_back("end"); };
    int drags = 0;
    item->OnItemDrag += [&](Ref<SceneObject> self, Ref<PointerEventData>) {
        EXPECT_EQ(self.Get(), cell.Get());
        ++drags;
    };

    Press({50, 20});
    for (int step = 1; step <= 5; ++step) {
        // The pointer goes from 20 through 32, 44, 56 and 68 to 80, 60 units in all.
        MoveTo({50, 20 + static_cast<float>(step) * 12});
    }
    // Following the whole way would end at -300 + 60 = -240. The bound asks for more than half of
    // that, which leaves room for movement used up before the drag begins.
    EXPECT_GT(Top(), -270) << "the drag went on to the scroll view";
    EXPECT_FLOAT_EQ(PressedGrey(), 1.0f) << "a drag past the tolerance is no click";
    Release();
    EXPECT_TRUE(calls.empty());
    EXPECT_GT(drags, 2);
    // Stops the test before `front` and `back` are read from an empty vector; a begin, a step and
    // an end make three.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "begin");
    EXPECT_EQ(heard.back(), "end");
}

TEST_F(ListItemBehaviourTest, UnderATouchLayerEachDragStepReachesTheScrollViewOnce) {
    const Ref<Canvas> canvas = scroll->GetComponentInParent<Canvas>();
    // Made after the scroll view under the same canvas, the layer lies on top of the cell. Its
    // colour is fully transparent, yet it still has to receive the pointer.
    const Ref<Image> layer = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color(0, 0, 0, 0));
    int layerDrags = 0;
    layer->sceneObject().AddComponent<TouchScroll>()->onDragAction = [&](Ref<PointerEventData>) {
        ++layerDrags;
    };
    int cellDrags = 0;
    item->OnItemDrag += [&](Ref<SceneObject>, Ref<PointerEventData>) { ++cellDrags; };

    Press({50, 20});
    for (int step = 1; step <= 5; ++step) {
        MoveTo({50, 20 + static_cast<float>(step) * 12});
    }
    Release();
    EXPECT_GT(layerDrags, 2);
    // Equal counts mean that the layer passes each step on to the cell below it, neither dropping
    // nor doubling any.
    EXPECT_EQ(cellDrags, layerDrags);
    EXPECT_EQ(scroll->drags, layerDrags) << "the cell and the layer share one hand-on of each step";
    EXPECT_GT(Top(), -270) << "the list still follows the drag";
}

TEST_F(ListItemBehaviourTest, APressStopsTheGlideAndAReleaseAfterADragDoublesIt) {
    scroll->SetVelocity({0, 300});
    // The glide must outlast a frame, or the zero after the press would prove nothing.
    RunFrames();
    EXPECT_GT(scroll->Velocity().y, 0);
    Press({50, 50});
    EXPECT_EQ(scroll->Velocity(), Vector2());
    Release();
    EXPECT_EQ(calls, std::vector<std::string>{"click"});

    calls.clear();
    // The same event data serves for begin and end, so the pointer has not moved and no frame
    // passes between them.
    const auto data = New<PointerEventData>();
    data->position = {50, 50};
    item->OnBeginDrag(*data);
    // Set after the drag begins, so this is the velocity that the end finds: (10, 150) doubled is
    // (20, 300).
    scroll->SetVelocity({10, 150});
    item->OnEndDrag(*data);
    EXPECT_EQ(scroll->Velocity(), Vector2(20, 300));
    EXPECT_EQ(calls, std::vector<std::string>{"click"}) << "a drag that stayed still and short is a click";
}

TEST_F(ListItemBehaviourTest, AButtonThatSwapsSpritesIsNeverTinted) {
    button->SetTransition(Selectable::Transition::SpriteSwap);
    // Compared with its own earlier value, as no particular grey is expected here.
    const float before = PressedGrey();
    Press({50, 50});
    // Long enough for a colour-tinted button to have turned white.
    RunFrames(40);
    Release();
    EXPECT_FLOAT_EQ(PressedGrey(), before);
}

} // namespace
} // namespace Testing
