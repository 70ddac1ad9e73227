/*
 * Drives a list that lays records out by estimated height and measures only those that come into
 * view. Tests add numbers, run frames to let the list lay out, show and hide cells, and then read
 * the offsets along with what the fixture's functions wrote down: how often a height was asked
 * for, which cells were filled, and which indexes were shown or hidden. Offsets start at 0 at the
 * top and go negative downwards. Each number is also its record's key, so it can be in the list
 * once.
 */
#include "canvas/scroll_rect.h"
#include "render/drawing_fixture.h"
#include "runtime/errors.h"
#include "ui/lists/flexible_list.h"

#include <set>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A flexible list in a 100 by 200 view whose records are numbers: each is estimated 100 high and measures
/// 50 plus its number mod 3 times 10.
class FlexibleListTest : public DrawingTest {
protected:
    FlexibleListTest() {
        const Ref<Canvas> canvas = MakeOverlay();
        view = MakeRect(canvas->transform(), {0, 0}, {100, 200}, "View");
        view->SetPivot({0, 1});
        view->SetAnchoredPosition({0, 200});
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // Unrestricted movement leaves the content where a test puts it, even past an end.
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        content = MakeRect(*view, {0, 0}, {100, 0}, "Content");
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        scroll->SetContent(content);
        prefab = MakeRect(canvas->transform(), {0, 0}, {100, 50}, "Cell");
        prefab->SetAnchorMin({0, 1});
        prefab->SetAnchorMax({0, 1});
        prefab->SetPivot({0, 1});
        prefab->sceneObject().SetActive(false);
        list = view->sceneObject().AddComponent<FlexibleList>();
        // In order: the cell template, the measured height, the filling of a cell and the
        // estimate. The estimate of 100 is above the real heights of 50 to 70, so measuring pulls
        // later records up: number 4 goes from -400 to -230.
        list->SetProviderFunc(
            [this](Value) { return Ref<Component>(prefab); },
            [this](Value data) {
                ++measured;
                return Height(data);
            },
            [this](Ref<Component>, Value data) { filled.push_back(static_cast<int>(data.AsNumber())); },
            [](Value) { return 100.0f; });
        list->AddOnItemShow([this](int index, Value) { shown.push_back(index); });
        list->AddOnItemHide([this](int index, Value) { hidden.push_back(index); });
    }

    static float Height(const Value& data) {
        return 50 + static_cast<float>(static_cast<int>(data.AsNumber()) % 3) * 10;
    }
    void AddNumbers(int count) {
        for (int i = 0; i < count; ++i) {
            list->AddItem(Value::From(i));
        }
    }
    float OffsetOf(int number) const { return list->GetFlexibleItem(Value::From(number))->offset; }
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const Ref<FlexibleItem>& item : list->itemsList()) {
            order.push_back(static_cast<int>(item->data.AsNumber()));
        }
        return order;
    }
    // Sets the position and does not add to it: 0 is the top, a positive value shows later records
    // and a negative one pulls past the top.
    void ScrollDown(float by) { content->SetAnchoredPosition({0, by}); }

    Ref<RectTransform> view;
    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    Ref<RectTransform> prefab;
    Ref<FlexibleList> list;
    int measured = 0;
    std::vector<int> filled;
    std::vector<int> shown;
    std::vector<int> hidden;
};

TEST_F(FlexibleListTest, FiveThousandRecordsMeasureOnlyThoseSeenAndPushLaterOnesDown) {
    AddNumbers(5000);
    EXPECT_EQ(measured, 0) << "every record has an estimate";
    RunFrames();
    // Records 0 to 3 are 50, 60, 70 and 50 high: the view of 200 shows those four once measured.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(measured, 4);
    // 50 + 60 + 70 + 50 = 230 for the measured four. Record 4 still counts as 100, which puts
    // record 5 at -330, and blur marks it as not yet measured.
    EXPECT_FLOAT_EQ(OffsetOf(1), -50);
    EXPECT_FLOAT_EQ(OffsetOf(4), -230) << "the measured heights moved the later records in the same frame";
    EXPECT_FLOAT_EQ(OffsetOf(5), -330);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 230 + 4996 * 100);
    EXPECT_TRUE(list->GetFlexibleItem(Value::From(4))->blur);

    ScrollDown(100'000);
    RunFrames(2);
    EXPECT_LT(measured, 12);
    EXPECT_EQ(hidden, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(std::set<int>(filled.begin(), filled.end()).size(), filled.size()) << "each cell filled once";
}

TEST_F(FlexibleListTest, AGridSharesRowsAndTakesTheRowHeightFromItsLastColumn) {
    list->cellCount = 2;
    AddNumbers(5);
    list->SetProviderFunc([this](Value) { return Ref<Component>(prefab); }, Height,
                          [](Ref<Component>, Value) {}, [](Value) { return 0.0f; });
    // The first five were taken in under the old estimate of 100; they are dropped and added again
    // so that the new estimate of 0 applies from the start. Adding them without ClearAll would
    // throw, as the keys are taken.
    list->ClearAll();
    AddNumbers(5);
    RunFrames();
    // Heights 50, 60 | 70, 50 | 60: rows end at -60, -110 and -170.
    EXPECT_FLOAT_EQ(OffsetOf(0), 0);
    EXPECT_FLOAT_EQ(OffsetOf(1), 0);
    EXPECT_FLOAT_EQ(OffsetOf(2), -60);
    EXPECT_FLOAT_EQ(OffsetOf(3), -60);
    // Row two is 50 high, from record 3 on the right, though record 2 beside it measures 70.
    EXPECT_FLOAT_EQ(OffsetOf(4), -110);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 170);
    EXPECT_EQ(content->AnchorMax(), Vector2(1, 1));
    const Ref<Component> right = list->GetFlexibleItem(Value::From(3))->component;
    ASSERT_TRUE(right);
    EXPECT_FLOAT_EQ(right->GetComponent<RectTransform>()->GetRect().width, 50);
}

TEST_F(FlexibleListTest, ARecordJustOutOfViewIsHandedBackOnlyBeyondTheMargin) {
    struct Case {
        float extents;
        std::vector<int> hidden;
        bool active;
    };
    for (const Case& c : {Case{0, {0}, false}, Case{500, {}, false}}) {
        list->ClearAll();
        // ClearAll reports the cells of the case before as hidden, so the list of hidden indexes
        // is emptied after it.
        hidden.clear();
        list->extents = c.extents;
        AddNumbers(20);
        RunFrames(2);
        const Ref<FlexibleItem> first = list->GetFlexibleItem(Value::From(0));
        // Record 0 is 50 high, so at 55 it is 5 beyond the edge: handed back with no margin, kept
        // with 500. A kept cell is still switched off while out of view and comes back on at 0.
        ScrollDown(55);
        RunFrames();
        EXPECT_EQ(hidden, c.hidden) << c.extents;
        EXPECT_EQ(first->state == ItemState::Show, c.hidden.empty());
        if (first->component) {
            EXPECT_EQ(first->component->sceneObject().ActiveSelf(), c.active);
        }
        ScrollDown(0);
        RunFrames();
        ASSERT_TRUE(first->component);
        EXPECT_TRUE(first->component->sceneObject().ActiveSelf());
    }
}

TEST_F(FlexibleListTest, ScrollingHelpersDoNothingWhereTheyWouldDivideByZero) {
    list->scrollPosition();
    list->SetscrollPosition(50);
    EXPECT_EQ(content->AnchoredPosition(), Vector2()) << "nothing can scroll";
    list->AddItem(Value::From(7));
    list->ScrollTo(Value::From(7));
    EXPECT_EQ(content->AnchoredPosition(), Vector2()) << "the content has no height yet";

    AddNumbers(7);
    RunFrames(2);
    list->ScrollTo(Value::From(7));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "the first record";
    list->ScrollTo(Value());
    list->ScrollTo(Value::From(99));
    list->ScrollToBottom();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    // This position counts up from the bottom, so the full scroll size is the top.
    list->SetscrollPosition(list->scrollSize());
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5);
}

TEST_F(FlexibleListTest, PulledPastTheTopItReportsEveryFrameAndAtRestNot) {
    AddNumbers(20);
    std::vector<float> positions;
    list->onOverDrag += [&](float position) { positions.push_back(position); };
    RunFrames(3);
    EXPECT_TRUE(positions.empty());
    // Two units past the top, and with no speed left the content stays there, so each of the three
    // frames has to report.
    ScrollDown(-2);
    scroll->StopMovement();
    RunFrames(3);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_GT(positions[0], list->scrollSize() + 1);
}

TEST_F(FlexibleListTest, RecordsAreKeyedByTheirDataAndADuplicateLeavesNoTrace) {
    AddNumbers(3);
    EXPECT_THROW(list->AddItem(Value::From(1)), ArgumentError);
    EXPECT_EQ(list->GetItemsCount(), 3);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));

    // The record is now keyed by 10, so removing 1 fails and removing 10 works.
    EXPECT_TRUE(list->UpdateItem(Value::From(1), Value::From(10)));
    EXPECT_FALSE(list->RemoveItem(Value::From(1)));
    EXPECT_TRUE(list->RemoveItem(Value::From(10)));
    EXPECT_FALSE(list->UpdateItem(Value::From(0), Value::From(2))) << "the new data is another record's";
    EXPECT_EQ(Order(), (std::vector<int>{0, 2}));
}

TEST_F(FlexibleListTest, ClearAllHandsBackShownCellsInOrder) {
    AddNumbers(30);
    RunFrames(2);
    ASSERT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    list->ClearAll();
    EXPECT_EQ(hidden, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->GetItemsCount(), 0);
}

TEST_F(FlexibleListTest, SortingSurvivesAnInconsistentComparisonAndOneThatEditsTheList) {
    AddNumbers(50);
    list->SortItems([](Value a, Value b) { return static_cast<int>(b.AsNumber() - a.AsNumber()); });
    EXPECT_EQ(Order().front(), 49);
    EXPECT_EQ(Order().back(), 0);

    int calls = 0;
    // The answers cycle through 0, 1 and -1 whatever the records are, an order std::sort may not
    // be given.
    list->SortItems([&](Value, Value) { return ++calls % 3 - 1; });
    std::vector<int> order = Order();
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(order[static_cast<std::size_t>(i)], i) << "a record was lost or doubled";
    }

    const std::vector<int> before = Order();
    // The first comparison removes a record; the count of 49 then keeps the others from removing
    // more. Sorting may not bring the removed one back.
    list->SortItems([&](Value a, Value) {
        if (list->GetItemsCount() == 50) {
            list->RemoveItem(a);
        }
        return -1;
    });
    EXPECT_EQ(list->GetItemsCount(), 49);
    EXPECT_EQ(static_cast<int>(Order().size()), 49);
    EXPECT_NE(Order(), before);
}

TEST_F(FlexibleListTest, AShowCallbackMayRemoveRecordsInTheMiddleOfAPass) {
    AddNumbers(10);
    // Runs while the list is showing cells: it removes the next record and then the very one being
    // shown, so the pass has to cope with both missing.
    list->AddOnItemShow([this](int, Value data) {
        if (data.AsNumber() == 0) {
            list->RemoveItem(Value::From(1));
            list->RemoveItem(Value::From(0));
        }
    });
    RunFrames(3);
    EXPECT_EQ(Order().front(), 2);
    EXPECT_FALSE(list->GetFlexibleItem(Value::From(1)));
    EXPECT_FLOAT_EQ(OffsetOf(2), 0) << "the next pass laid the rest out again";
}

} // namespace
} // namespace Testing
