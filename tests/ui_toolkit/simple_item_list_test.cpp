/*
 * Checks a list that puts given objects under a scroll view's content, with a grid setting the
 * columns and rows. The tests hand objects over through SetList, then look at order, parents,
 * content height and scroll offset. One test moves the content by hand to see when the next batch
 * of items is asked for. Much of the arithmetic rests on the row pitch of 110, a cell of 100 plus
 * spacing of 10.
 */
#include "canvas/layout_group.h"
#include "canvas/scroll_rect.h"
#include "render/drawing_fixture.h"
#include "runtime/errors.h"
#include "ui/base/game_object_list.h"
#include "ui/lists/list.h"
#include "ui/lists/list_item_behaviour.h"

#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A list whose 500 wide content lays out cells of 100 by 100 with spacing 20 across and 10 down, in a
/// viewport 400 high.
class SimpleItemListTest : public DrawingTest {
protected:
    // Anchors and pivot at the top left make the content grow downwards, and its y rises as the
    // list scrolls on. The content is registered in the GameObjectList before the list component
    // is added, so that it is there to be found.
    SimpleItemListTest() {
        const Ref<Canvas> canvas = MakeOverlay();
        const Ref<RectTransform> root = MakeRect(canvas->transform(), {0, 0}, {500, 400}, "List");
        scroll = root->sceneObject().AddComponent<ScrollRect>();
        viewport = MakeRect(*root, {0, 0}, {500, 400}, "Viewport");
        content = MakeRect(*viewport, {0, 0}, {500, 0}, "Content");
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        scroll->SetContent(content);
        scroll->SetViewport(viewport);
        grid = content->sceneObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({20, 10});
        root->sceneObject().AddComponent<GameObjectList>()->GameObjectLst.push_back(content->sceneObject());
        list = root->sceneObject().AddComponent<Item::List>();
    }

    // The items start under the viewport, not the content, so a later check of their parent proves
    // that SetList moved them.
    std::vector<Ref<SceneObject>> MakeItems(int count) {
        std::vector<Ref<SceneObject>> items;
        for (int i = 0; i < count; ++i) {
            items.push_back(
                Ref<SceneObject>(&MakeRect(*viewport, {0, 0}, {100, 100}, "Item")->sceneObject()));
        }
        return items;
    }

    Ref<ScrollRect> scroll;
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    Ref<GridLayoutGroup> grid;
    Ref<Item::List> list;
};

TEST_F(SimpleItemListTest, ItemsGoUnderTheContentWhichTakesTheGridsRows) {
    std::vector<Ref<SceneObject>> items = MakeItems(9);
    const Ref<ListItemBehaviour> cell = items[4]->AddComponent<ListItemBehaviour>();
    list->SetList(items, true, false);
    // Four columns take 4 * 100 + 3 * 20 = 460, and a fifth would need 580. Nine items therefore
    // fill three rows.
    EXPECT_EQ(list->GetRows(), 3) << "four columns of 100 with 20 between fit in 500";
    // The last 10 is one more spacing below the bottom row, which gives 330 in all.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 3 * 100 + 2 * 10 + 10);
    EXPECT_EQ(items[0]->transform().Parent().Get(), static_cast<Transform*>(content.Get()));
    EXPECT_EQ(cell->ScrollView().Get(), scroll.Get());
    EXPECT_EQ(list->GetListItemByIndex(8).Get(), items[8].Get());
    EXPECT_THROW(list->GetListItemByIndex(9), RangeError);
    EXPECT_THROW(list->GetListItemByIndex(-1), RangeError);

    const Ref<SceneObject> extra = MakeItems(1)[0];
    list->AddItemBasedIndex(extra, 99);
    EXPECT_EQ(list->GetListItemByIndex(9).Get(), extra.Get()) << "past the end appends";
    // Moving a listed item takes it out of its old place, so the count stays the same, and its
    // sibling index follows the list order.
    list->ResetItemIndex(extra, 0);
    EXPECT_EQ(list->GetListItemByIndex(0).Get(), extra.Get());
    EXPECT_EQ(extra->transform().GetSiblingIndex(), 0);
    list->RemoveListItem(extra);
    EXPECT_EQ(list->GetListItemCount(), 9);
    EXPECT_TRUE(extra);
    EXPECT_EQ(extra->transform().Parent().Get(), static_cast<Transform*>(content.Get())) << "left in place";
    list->ResetItemIndex(extra, 1);
    EXPECT_EQ(list->GetListItemCount(), 10) << "an item not in the list is taken in";
    EXPECT_EQ(list->GetListItemByIndex(1).Get(), extra.Get());
    list->ResetItemIndex(nullptr, 0);
    EXPECT_EQ(list->GetListItemCount(), 10);
}

TEST_F(SimpleItemListTest, ReplacingTheItemsDestroysThemOnlyWhenGivenToDestroy) {
    const std::vector<Ref<SceneObject>> first = MakeItems(2);
    list->SetList(first, true, false);
    const std::vector<Ref<SceneObject>> second = MakeItems(2);
    // The last argument belongs to the items passed with it and takes effect when they are
    // replaced. The first two items came with false and outlive this call; these two came with
    // true and are gone after the next one.
    list->SetList(second, true, true);
    RunFrames();
    EXPECT_TRUE(first[0]);
    EXPECT_FALSE(first[0]->transform().Parent()) << "detached";
    list->SetList(MakeItems(1), true, false);
    RunFrames();
    EXPECT_FALSE(second[0]);
    EXPECT_FALSE(second[1]);
}

TEST_F(SimpleItemListTest, ScrollingAnItemIntoViewStopsAtTheEnd) {
    list->SetList(MakeItems(3), true, false);
    // The height is set after SetList, which sizes the content itself.
    content->SetSizeDelta({500, 1000});
    // The index counts whole rows here, so item 2 lies at 2 * 110 = 220. Index 9 would give 990,
    // but the content can only go up by 1000 - 400 = 600. An index past the last item is no error.
    list->ScrollItemToViewPort(2);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 220);
    list->ScrollItemToViewPort(9);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 600);
    content->SetSizeDelta({500, 300});
    list->ScrollItemToViewPort(9);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 0) << "a content shorter than the view stays at the top";
}

TEST_F(SimpleItemListTest, BatchLoadingAsksOnceAtOnceAndAgainAfterABufferOfRows) {
    std::vector<int> asked;
    list->LoadHeadCallBack = [&](int first) { asked.push_back(first); };
    list->SetBufferSize(10);
    list->SetInitialItemNum(20);
    list->SetList(MakeItems(30), true, false);
    list->IsLoadedHead = true;
    // With the scroll view off, nothing but the test moves the content, so the offsets below hold
    // exactly.
    scroll->SetEnabled(false);
    RunFrames(3);
    EXPECT_EQ(asked, std::vector<int>{20});
    // A buffer of 10 rows is 10 * 110 = 1100, so 1099 is one unit short. At 1100 the next batch is
    // asked for, starting at 20 + 10 = 30.
    content->SetAnchoredPosition({0, 1099});
    RunFrames(2);
    EXPECT_EQ(asked, std::vector<int>{20});
    content->SetAnchoredPosition({0, 1100});
    RunFrames(2);
    EXPECT_EQ(asked, (std::vector<int>{20, 30}));
    asked.clear();
    // The initial 20 items are asked for in batches of the buffer size, hence the starts 0 and 10.
    list->InitLoadHead();
    EXPECT_EQ(asked, (std::vector<int>{0, 10}));
}

TEST_F(SimpleItemListTest, CellsTooSmallToCountFitEveryItemOnOneRow) {
    list->SetList(MakeItems(9), true, false);
    // Without spacing the cell alone sets the pitch. 500 / 1e-30 is far beyond the largest int,
    // and with the smallest denormal the quotient overflows to infinity, so the column count has
    // to be limited before it becomes an int.
    grid->SetSpacing({0, 0});
    for (const float width : {1e-30f, std::numeric_limits<float>::denorm_min()}) {
        grid->SetCellSize({width, width});
        EXPECT_EQ(list->GetRows(), 1) << width;
        EXPECT_EQ(list->GetLines(), 1) << width;
    }
}

} // namespace
} // namespace Testing
