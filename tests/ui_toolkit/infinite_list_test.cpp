/*
 * Scrolls a list that shows many data items through a few reused cells, and checks which cell
 * shows what, where it lies and when the callbacks run. Data sets the content size and the cells;
 * moving the content, by a drag or directly, then shifts cells from one end to the other during
 * the following frames. Tests therefore run frames after a move and compare sets of cell addresses
 * to prove that cells were reused. NumberCell records the index, the value and the refreshes each
 * cell received. Later tests cover odd page sizes and callbacks that change the list while it is
 * at work.
 */
#include "canvas/graphic_raycaster.h"
#include "canvas/scroll_rect.h"
#include "input/event_system.h"
#include "reflect/type_of.h"
#include "render/drawing_fixture.h"
#include "scene/engine_object.h"
#include "ui/lists/infinite_list.h"
#include "ui_toolkit/number_cell.h"

#include <limits>
#include <set>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A vertical list in a 100 by 200 view at the screen's lower left, its cells 100 by 50 with 10 between
/// lines: four lines a page and two buffer lines, under a real event system fed with mouse events.
class InfiniteListTest : public DrawingTest {
protected:
    InfiniteListTest() {
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>()->SetPixelDragThreshold(5);
        canvas = MakeOverlay();
        canvas->sceneObject().AddComponent<GraphicRaycaster>();
        const Ref<Image> view = MakeImage(canvas->transform(), {0, 0}, {100, 200}, Color::White());
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = MakeRect(view->transform(), {0, 0}, {100, 200}, "Content");
        // Anchor and pivot are both at the top left, so the content's y is 0 at the start of the
        // list and equals the distance scrolled after that.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        const Ref<Image> cell = MakeImage(canvas->transform(), {0, 0}, {100, 50}, Color::Red());
        cell->rectTransform().SetPivot({0.5f, 0.5f});
        cell->sceneObject().SetActive(false);
        list = view->sceneObject().AddComponent<InfiniteList>();
        list->m_Cell = Ref<RectTransform>(&cell->rectTransform());
        // Four lines of one cell plus two buffer lines give (4 + 2) * 1 = 6 cells, however long
        // the data is.
        list->m_Page = {4, 1};
        list->m_BufferNo = 2;
        list->m_ItemSpacing = {0, 10};
        list->itemType = &TypeOf<NumberCell>();
        RunFrames();
    }

    static std::vector<Value> Numbers(int count) {
        std::vector<Value> numbers;
        for (int i = 0; i < count; ++i) {
            // Each value equals its index, so a cell with the wrong data shows at once.
            numbers.push_back(Value::From(i));
        }
        return numbers;
    }
    std::set<const RectTransform*> Cells() const {
        std::set<const RectTransform*> cells;
        // The addresses serve as identities: equal sets before and after a scroll mean that no
        // cell was replaced.
        for (const Ref<RectTransform>& cell : list->InstantiateItems()) {
            cells.insert(cell.Get());
        }
        return cells;
    }
    /// The cell showing the index, when one is switched on.
    Ref<RectTransform> CellShowing(int index) const {
        for (const Ref<RectTransform>& cell : list->InstantiateItems()) {
            if (cell->sceneObject().ActiveSelf() && cell->GetComponent<NumberCell>()->Index == index) {
                return cell;
            }
        }
        return nullptr;
    }
    /// The cell's centre below the view's top, in view units.
    float Depth(const RectTransform& cell) const {
        // Both positions count upwards, hence the minus sign. The first cell, 50 high with its
        // pivot in the middle, lies at -25; with the content at 0 its depth is 25.
        return -(cell.AnchoredPosition().y + content->AnchoredPosition().y);
    }

    Ref<Canvas> canvas;
    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    Ref<InfiniteList> list;
};

TEST_F(InfiniteListTest, AThousandItemsWithSpacingDraggedToTheEndKeepTheirCellsAndShowTheLast) {
    int ends = 0;
    list->MoveToEndCB = [&] { ++ends; };
    list->Data(Numbers(1000));
    const std::set<const RectTransform*> cells = Cells();
    ASSERT_EQ(cells.size(), 6u);
    // A thousand lines have 999 steps of 60 between them, plus the last cell's 50 and a margin of
    // 5, which makes 59995. The width has the same margin.
    EXPECT_EQ(content->SizeDelta(), Vector2(105, 50 + 999 * 60 + 5));

    Drag({50, 20}, {50, 180}, 6);
    EXPECT_GT(content->AnchoredPosition().y, 100);
    EXPECT_EQ(ends, 0);
    // 0 is the bottom of the list and 1 the top. The jump stands in for a long glide, so the cells
    // must catch up over hundreds of lines in two frames.
    scroll->SetVerticalNormalizedPosition(0);
    RunFrames(2);
    EXPECT_EQ(ends, 1) << "the check armed by the drag waits for the glide to reach the end";
    Drag({50, 150}, {50, 170}, 4);
    RunFrames(60);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(Cells(), cells) << "scrolling made or destroyed cells";
    const Ref<RectTransform> last = CellShowing(999);
    ASSERT_TRUE(last) << "the last item never showed";
    EXPECT_GT(Depth(*last), 0);
    EXPECT_LT(Depth(*last), 200);
    EXPECT_EQ(last->GetComponent<NumberCell>()->Shown.AsNumber(), 999);

    Drag({50, 20}, {50, 190}, 6);
    scroll->SetVerticalNormalizedPosition(1);
    RunFrames(3);
    const Ref<RectTransform> first = CellShowing(0);
    ASSERT_TRUE(first) << "scrolling back refills the first line";
    EXPECT_NEAR(Depth(*first), 25, 1);
}

TEST_F(InfiniteListTest, CellsAndContentFollowTheGridGeometry) {
    list->m_Cell = nullptr;
    // Without a cell to measure, the size falls back to 100 by 100.
    EXPECT_EQ(list->CellRect(), Vector2(100, 100));

    const Ref<Image> cell = MakeImage(canvas->transform(), {0, 0}, {40, 30}, Color::Red());
    cell->sceneObject().SetActive(false);
    list->m_Cell = Ref<RectTransform>(&cell->rectTransform());
    list->m_Page = {5, 3};
    list->m_ItemSpacing = {0, 0};
    list->paddingTop = 7;
    list->paddingBottom = 3;
    list->Data(Numbers(10));
    // Ten elements in three columns need four lines, so the size is 125 by 135 with both paddings
    // and the margin.
    EXPECT_EQ(content->SizeDelta(), Vector2(3 * 40 + 5, 4 * 30 + 5 + 7 + 3));
    EXPECT_EQ(list->InstantiateItems().size(), 10u) << "fewer elements than a page and its buffer";
    // Index 4 is the second column of the second line: x is 40 plus half a cell, and y is the top
    // padding, one line of 30 and half a cell, so (60, -52).
    EXPECT_EQ(list->InstantiateItems()[4]->AnchoredPosition(), Vector2(20 + 40, -7 - 30 - 15));
    // This is the full capacity, (5 + 2) * 3, although just ten cells were made.
    EXPECT_EQ(list->InstantiateCount(), 21);
}

TEST_F(InfiniteListTest, AScrollOfTwoAndAHalfLinesMovesTheTopLineToTheBottom) {
    list->m_ItemSpacing = {0, 0};
    list->m_Page = {5, 1};
    list->Data(Numbers(100));
    ASSERT_EQ(list->InstantiateItems().size(), 7u);
    const RectTransform* top = list->InstantiateItems().front().Get();
    // Two whole lines have left the view, yet just one moves. The seven cells held 0 to 6, so the
    // one taken from the top gets index 7.
    content->SetAnchoredPosition({0, 2.5f * 50});
    RunFrames();
    EXPECT_EQ(list->m_CurrentIndex, 1);
    EXPECT_EQ(list->InstantiateItems().back().Get(), top);
    EXPECT_EQ(top->GetComponent<NumberCell>()->Index, 7);
    EXPECT_EQ(list->dataIndex, 1);
}

TEST_F(InfiniteListTest, LinesThatOverlapOrPagesOutOfRangeNeitherHangNorWrap) {
    list->m_Page = {5, 1};
    // A line now measures 50 - 200 = -150, so stepping line by line towards the scroll position
    // would make no headway.
    list->m_ItemSpacing = {0, -200};
    list->Data(Numbers(3));
    content->SetAnchoredPosition({0, 40});
    RunFrames(2);
    EXPECT_EQ(list->m_CurrentIndex, 0) << "a line of negative length is never crossed";

    // The page is stored as floats: a product that is not a number counts as 0, and one beyond the
    // int range is held at the largest int.
    list->m_Page = {3e9f, std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(list->PageScale(), 0);
    list->m_Page = {1, 3e9f};
    EXPECT_EQ(list->PageScale(), std::numeric_limits<int>::max());
    list->Data(Numbers(3));
    RunFrames(2);
    EXPECT_EQ(list->m_CurrentIndex, 0);

    list->m_Page = {5, 1};
    list->m_ItemSpacing = {0, 10};
    list->Data(Numbers(20));
    const std::set<const RectTransform*> cells = Cells();
    // The page changes after the cells were made, so the scrolling has to cope with a size that
    // does not match them.
    list->m_Page = {-1, -1};
    for (const float y : {1000.0f, 0.0f}) {
        content->SetAnchoredPosition({0, y});
        RunFrames(2);
    }
    EXPECT_EQ(Cells(), cells) << "a negative line of cells moves none";
    EXPECT_TRUE(CellShowing(0));
}

TEST_F(InfiniteListTest, ACallbackMayReplaceOrClearTheListInTheMiddleOfAStep) {
    list->Data(Numbers(100));
    int calls = 0;
    list->UpdateItemCB = [&](int, Value, Ref<SceneObject>) {
        // Just the first call replaces the data; later calls, including those Data may cause
        // itself, must not start over. The counter also keeps this callback quiet when Data runs
        // again below.
        if (++calls == 1) {
            list->Data(Numbers(3));
        }
    };
    content->SetAnchoredPosition({0, 1000});
    RunFrames(2);
    EXPECT_EQ(list->InstantiateItems().size(), 3u);
    EXPECT_EQ(list->m_CurrentIndex, 0);

    list->Data(Numbers(100));
    list->UpdateItemCB = [&](int, Value, Ref<SceneObject>) { list->Clear(); };
    content->SetAnchoredPosition({0, 1000});
    RunFrames(2);
    EXPECT_TRUE(list->InstantiateItems().empty());
}

TEST_F(InfiniteListTest, ScrollCallbacksRunOnlyOnMovesAndTheEndCheckFiresOnce) {
    int moves = 0;
    int ends = 0;
    int overflows = 0;
    list->UpdateCB = [&] { ++moves; };
    list->MoveToEndCB = [&] { ++ends; };
    list->MoveOverFlowCB = [&] { ++overflows; };
    list->Data(Numbers(40));
    RunFrames(2);
    // Filling the list may count as a move, so the counter starts again once the content rests.
    moves = 0;
    RunFrames(5);
    EXPECT_EQ(moves, 0) << "the content rests";

    // Forty items make 50 + 39 * 60 + 5 = 2395, less the view's 200: the end is at 2195. Stopping
    // 10 short counts as reaching the end but not as running past it.
    const float end = content->SizeDelta().y - 200;
    content->SetAnchoredPosition({0, end - 10});
    // Set by hand in place of a real drag; the check clears it, so three frames give one call.
    list->isDragEnd = true;
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    RunFrames(3);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(overflows, 0);
    EXPECT_FALSE(list->isDragEnd);

    // 39 elements remain, so the last index is 38 and one of the six cells near the end has
    // nothing left to show.
    list->DelListItem(list->InstantiateItems().front());
    list->RefreshItemUI();
    int refreshed = 0;
    for (const Ref<RectTransform>& cell : list->InstantiateItems()) {
        refreshed += cell->GetComponent<NumberCell>()->Refreshes;
    }
    EXPECT_EQ(refreshed, 5) << "the sixth cell is past the data's end, and off";
}

} // namespace
} // namespace Testing
