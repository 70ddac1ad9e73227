/*
 * Checks which items a scrolling list shows, and where, as its content moves through a vertical
 * view. The fixture builds canvas, view, content and an item template but leaves the list
 * uninitialised, so a test first initialises it with a spacing or a size function and then hands
 * it numbers as data. Some moves take effect at once, while others need frames to run before the
 * shown indices are compared with an expected range.
 */
#include "canvas/scroll_rect.h"
#include "render/drawing_fixture.h"
#include "ui/lists/unlimited_list.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A vertical unlimited list in a 100 by 400 view, its items numbers that are each 50 long.
class UnlimitedListTest : public DrawingTest {
protected:
    UnlimitedListTest() {
        const Ref<Canvas> canvas = MakeOverlay();
        const Ref<RectTransform> view = MakeRect(canvas->transform(), {0, 0}, {100, 400}, "View");
        view->SetPivot({0, 1});
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // With free movement and no inertia the content stays where a test puts it, so the
        // clamping that the tests see is the list's own.
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        scroll->SetInertia(false);
        content = MakeRect(*view, {0, 0}, {100, 0}, "Content");
        // Content and items hang from their top left corner, so positions count down from the top:
        // an item further along has a more negative y.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        scroll->SetContent(content);
        temp = MakeRect(canvas->transform(), {0, 0}, {100, 10}, "Item");
        temp->SetAnchorMin({0, 1});
        temp->SetAnchorMax({0, 1});
        temp->SetPivot({0, 1});
        temp->sceneObject().AddComponent<UnlimitedItem>();
        list = view->sceneObject().AddComponent<UnlimitedList>();
    }

    bool Init(float spacing) {
        return list->Init(Ref<SceneObject>(&temp->sceneObject()), spacing, [](Value) { return 50.0f; });
    }
    static std::vector<Value> Numbers(int count) {
        std::vector<Value> numbers;
        for (int i = 0; i < count; ++i) {
            numbers.push_back(Value::From(i));
        }
        return numbers;
    }
    // Keeps the list's own order, so a comparison with Range checks the order of the items as well
    // as which ones are there.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const Ref<UnlimitedItem>& item : list->_showItemList()) {
            shown.push_back(item->Index);
        }
        return shown;
    }
    // Both ends are included: Range(0, 6) holds seven numbers.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> range;
        for (int i = first; i <= last; ++i) {
            range.push_back(i);
        }
        return range;
    }

    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    Ref<RectTransform> temp;
    Ref<UnlimitedList> list;
};

TEST_F(UnlimitedListTest, TheContentSumsItemsAndGapsAndTheEndsClampTheScroll) {
    ASSERT_TRUE(Init(10));
    list->SetItemDataList(Numbers(100), true, true);
    // 100 items of 50 and the 99 gaps of 10 between them: 5000 + 990. No gap follows the last
    // item.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 5990);
    // Items start every 60, so item 6 starts at 360, inside the view of 400, and item 7 at 420,
    // outside it.
    EXPECT_EQ(Shown(), Range(0, 6));
    const Ref<UnlimitedItem> second = list->_showItemList()[1];
    EXPECT_FLOAT_EQ(second->Position(), -60);
    EXPECT_FLOAT_EQ(second->GetComponent<RectTransform>()->SizeDelta().y, 50);
    EXPECT_EQ(second->_baseItemData.AsNumber(), 1);

    // Three items and two gaps are 170 long, less than the view, so the only valid position is 0
    // from either side.
    list->SetItemDataList(Numbers(3), true, true);
    list->SetScrollPosition(-300);
    EXPECT_FLOAT_EQ(list->ContentPositon(), 0) << "the view is larger than the content";
    list->SetScrollPosition(300);
    EXPECT_FLOAT_EQ(list->ContentPositon(), 0);
}

TEST_F(UnlimitedListTest, GoTailShowsOnlyTheItemsOfTheLastView) {
    ASSERT_TRUE(Init(0));
    list->SetItemDataList(Numbers(20), true, true);
    list->GoTail();
    // 20 items of 50 are 1000 long, less the view's 400.
    EXPECT_FLOAT_EQ(list->ContentPositon(), 600);
    // Item 11 ends exactly at 600, where the view starts, and is left out.
    EXPECT_EQ(Shown(), Range(12, 19));
    list->GoHead();
    EXPECT_EQ(Shown(), Range(0, 8)) << "an item that starts at the view's end still counts";
}

TEST_F(UnlimitedListTest, AFlingCatchesUpAnItemAFrameAndGoesOnAfterTheContentStops) {
    ASSERT_TRUE(Init(0));
    list->SetItemDataList(Numbers(100), true, true);
    RunFrames();
    list->SetContentPositon(250);
    RunFrames();
    EXPECT_EQ(Shown(), Range(1, 9)) << "one item dropped and one added in the frame";
    // Three more steps lead from 1 to 9 on to 4 to 12; the spare frames show that the list then
    // stops. Item 13 starts at 650, right at the view's end, and is not added here, unlike item 8
    // after GoHead.
    RunFrames(10);
    // The view covers 250 to 650; item 4 ends at its start and stays, as an item only goes once past it.
    EXPECT_EQ(Shown(), Range(4, 12)) << "the rest came while the content rested";
    for (const Ref<UnlimitedItem>& item : list->_showItemList()) {
        EXPECT_FLOAT_EQ(item->Position(), -50.0f * static_cast<float>(item->Index));
    }

    // Going back from item 4 to item 0 takes four of these frames at one item each.
    list->SetContentPositon(0);
    RunFrames(12);
    EXPECT_EQ(Shown(), Range(0, 8)) << "backward too";
}

TEST_F(UnlimitedListTest, WithoutDataOrAnItemComponentNothingHappens) {
    ASSERT_TRUE(Init(0));
    list->SetItemDataList(Numbers(30), true, true);
    list->ClearAll();
    EXPECT_TRUE(Shown().empty());
    list->SetContentPositon(200);
    RunFrames(3);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(list->GetLastItem());

    const Ref<RectTransform> plain = MakeRect(*content, {0, 0}, {10, 10}, "Plain");
    EXPECT_FALSE(list->Init(Ref<SceneObject>(&plain->sceneObject()), 0, [](Value) { return 1.0f; }));
}

TEST_F(UnlimitedListTest, ASizeFunctionThatClearsTheListStopsTheWalk) {
    // The size function calls back into the list while the list is still walking its data, so the
    // walk has to notice that the data is gone.
    ASSERT_TRUE(list->Init(Ref<SceneObject>(&temp->sceneObject()), 0, [this](Value data) {
        if (data.AsNumber() == 3) {
            list->ClearAll();
        }
        return 50.0f;
    }));
    list->SetItemDataList(Numbers(30), true, true);
    RunFrames(3);
    EXPECT_TRUE(Shown().empty());
}

} // namespace
} // namespace Testing
