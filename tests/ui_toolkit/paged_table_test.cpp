/*
 * Drives a paged table through its coroutines and checks which pages exist, which items are filled
 * and in what order the notices arrive. SetUp registers five callbacks: the first writes item
 * indexes to filled, the other four write text to notices. Run starts a routine on the group and
 * runs frames until it is done, so the checks after it see the finished state. InitCount is left
 * to the tests, because each chooses its own page size and one needs it missing at first.
 */
#include "canvas/rect_transform.h"
#include "lua_host/lua_host_test.h"
#include "ui/lists/table_group.h"

#include <map>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Item;

/// A paged table whose page and item templates come from the bundle "tests", recording every notice.
class PagedTableTest : public LuaHostTest {
protected:
    PagedTableTest() : LuaHostTest({"tests/ui_toolkit/table"}) {}

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works with a group
        // that was never set up.
        ASSERT_TRUE(Boot());
        const auto root = New<SceneObject>("Table");
        root->AddComponent<RectTransform>();
        group = root->AddComponent<TableGroup>();
        group->InitRes("Page", "tests", "Item", "tests");
        group->InitDelegate(
            [this](Ref<SceneObject>, int index) { filled.push_back(index); },
            [this](Ref<SceneObject>, int index) { notices.push_back("in " + std::to_string(index)); },
            [this](Ref<SceneObject>, int index) { notices.push_back("out " + std::to_string(index)); },
            [this](Ref<SceneObject>, int index) { notices.push_back("view " + std::to_string(index)); },
            [this](Ref<SceneObject>, int index) { notices.push_back("hidden " + std::to_string(index)); });
    }

    /// Runs the routine to its end.
    void Run(Steps steps) {
        // The routine belongs to the group, as it would in use, so StopAllRoutines on the group
        // reaches it. One that never ends fails the assertion, which returns from Run but not from
        // the calling test.
        const RoutineHandle routine = group->StartRoutine(std::move(steps));
        ASSERT_TRUE(RunUntil([&] { return routine->IsDone(); }));
    }
    // Empties the list as it returns it, so each expectation covers only the notices since the
    // last call.
    std::vector<std::string> TakeNotices() { return std::exchange(notices, {}); }
    /// Page indexes of the group's children, in child order; -1 for a child that is no page.
    std::vector<int> PageChildren() const {
        std::vector<int> pages;
        for (int i = 0; i < group->transform().ChildCount(); ++i) {
            const Ref<TablePage> page = group->transform().GetChild(i).GetComponent<TablePage>();
            pages.push_back(page ? page->GetPageIndex() : -1);
        }
        return pages;
    }

    Ref<TableGroup> group;
    std::vector<int> filled;
    std::vector<std::string> notices;
};

TEST_F(PagedTableTest, PagesComeThreeOnEachSideAndTurnsAreToldInOrder) {
    // Four items to a page and 40 in all give ten pages. Showing page 0 makes it and the three
    // after it, which is 4 * 4 = 16 fills.
    group->InitCount(4, 40);
    Run(group->ShowPage(0));
    EXPECT_EQ(PageChildren(), (std::vector<int>{3, 2, 1, 0})) << "lower pages are drawn above";
    EXPECT_EQ(filled.size(), 16u);
    EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"view 0", "hidden 1", "hidden 2", "hidden 3"}));
    EXPECT_EQ(group->GetCurrPageIndex(), 0);

    // Page 2 already exists, so the turn makes no pages, although 4 and 5 lie within three of it.
    Run(group->ShowPage(2));
    EXPECT_EQ(group->transform().ChildCount(), 4) << "nothing made";
    // Every page passed on the way is viewed first, then the pages turned over go out, and last
    // the pages other than the shown one are hidden.
    EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"view 0", "view 1", "view 2", "out 0", "out 1",
                                                       "hidden 0", "hidden 1", "hidden 3"}));
    Run(group->ShowPage(0));
    // Going back mirrors the turn: the views count down and the pages come in nearest first, 1
    // before 0.
    EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"view 2", "view 1", "view 0", "in 1", "in 0",
                                                       "hidden 1", "hidden 2", "hidden 3"}));
    // Showing the current page again turns nothing, so there is no in or out, but the view and
    // hidden notices are repeated.
    Run(group->ShowPage(0));
    EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"view 0", "hidden 1", "hidden 2", "hidden 3"}));
}

TEST_F(PagedTableTest, JumpsFromZeroToNineToFiveMakeEveryPageOnceAndSkipTheMissing) {
    group->InitCount(4, 40);
    Run(group->ShowPage(0));
    TakeNotices();
    // Pages 6 to 9 are made and 4 and 5 are left out, so the views step from 3 straight to 6.
    Run(group->ShowPage(9));
    std::vector<int> pages = PageChildren();
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9}));
    const std::vector<std::string> jump = TakeNotices();
    EXPECT_EQ(std::vector<std::string>(jump.begin(), jump.begin() + 6),
              (std::vector<std::string>{"view 0", "view 1", "view 2", "view 3", "view 6", "view 7"}));

    filled.clear();
    // A child that is no page, added last. Pages made afterwards must be placed among the other
    // pages and leave it at the end.
    New<SceneObject>("Arrows", group->transform());
    Run(group->ShowPage(5));
    pages = PageChildren();
    EXPECT_EQ(pages, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1}))
        << "what lies above the pages stays";
    std::sort(filled.begin(), filled.end());
    std::vector<int> expected;
    // Page 4 starts at item 4 * 4 = 16 and page 5 ends at 5 * 4 + 3 = 23.
    for (int item = 16; item < 24; ++item) {
        expected.push_back(item);
    }
    EXPECT_EQ(filled, expected) << "pages 4 and 5 were made and filled once each";
    EXPECT_EQ(group->GetCurrPageIndex(), 5);

    filled.clear();
    // By now all ten pages exist, so the refill reaches all 40 items.
    Run(group->UpdateAllPages());
    EXPECT_EQ(filled.size(), 40u);
}

TEST_F(PagedTableTest, TheLastPageIsShortAndBadIndexesAreRefused) {
    // The count rounds up: 10 items need two full pages and a third with 2, while 8 fill exactly
    // two.
    EXPECT_EQ(TableGroup::GetMaxPageCount(10, 4), 3);
    EXPECT_EQ(TableGroup::GetMaxPageCount(8, 4), 2);
    EXPECT_EQ(TableGroup::GetMaxPageCount(0, 4), 0);
    // The missing InitCount is reported and the routine still ends; otherwise Run would fail.
    Run(group->ShowPage(0));
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{
                  "TableGroup :: ShowPage : Please do 'InitRes' and 'InitCount' and 'InitDelegate' first!"});

    // Pages 0 to 2 are valid here. Page 2 holds items 8 and 9, so item 9 has index 1 within its
    // page.
    group->InitCount(4, 10);
    Run(group->ShowPage(2));
    EXPECT_EQ(group->GetPage(2)->GetPageItemGos().size(), 2u);
    EXPECT_EQ(group->GetItemIndex(group->GetItemGo(9)), 1);
    EXPECT_EQ(group->GetItemGo(9).Get(), group->GetPage(2)->GetItemGo(1).Get());
    Run(group->ShowPage(3));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"TableGroup :: ShowPage : ((index >= maxPageCount))"});
    EXPECT_FALSE(group->GetPage(7));
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"TableGroup :: GetPage : (!_pageDic.ContainsKey(index))"});
    EXPECT_THROW(group->GetItemGo(-1), RangeError);
}

TEST_F(PagedTableTest, AShowWaitsForARefillAndAStoppedRefillClearsItsFlag) {
    group->InitCount(4, 40);
    Run(group->ShowPage(0));
    // The refill starts first so that it is already under way when the show begins. It covers the
    // four pages made so far and needs more than the two frames run below.
    const RoutineHandle refill = group->StartRoutine(group->UpdateAllPages());
    const RoutineHandle show = group->StartRoutine(group->ShowPage(1));
    RunFrames(2);
    EXPECT_EQ(group->GetCurrPageIndex(), 0) << "the show waits";
    ASSERT_TRUE(RunUntil([&] { return show->IsDone(); }));
    EXPECT_TRUE(refill->IsDone());
    EXPECT_EQ(group->GetCurrPageIndex(), 1);

    // Stopped partway, the refill never reaches its normal end. If its flag stayed set, the next
    // show would wait for ever and Run would fail.
    group->StartRoutine(group->UpdateAllPages());
    RunFrames(2);
    group->StopAllRoutines();
    Run(group->ShowPage(2));
    EXPECT_EQ(group->GetCurrPageIndex(), 2) << "the stopped refill left no flag behind";
}

TEST_F(PagedTableTest, APageSetToFewerItemsKeepsTheRestSwitchedOff) {
    group->InitCount(5, 50);
    Run(group->ShowPage(0));
    const Ref<TablePage> page = group->GetPage(0);
    // A copy of the list, so that the comparison further down can prove the same objects come back
    // into use.
    const std::vector<Ref<SceneObject>> items = page->GetPageItemGos();
    page->SetPageItemsCount(3);
    EXPECT_EQ(page->GetPageItemGos().size(), 5u);
    EXPECT_TRUE(items[2]->ActiveSelf());
    EXPECT_FALSE(items[3]->ActiveSelf());
    EXPECT_EQ(page->GetItemIndex(items[4]), 4) << "inactive items are found";
    page->SetPageItemsCount(5);
    EXPECT_EQ(page->GetPageItemGos(), items) << "nothing made";
    // With a count of zero the five objects remain but are all switched off, and updating the page
    // fills none of them.
    page->SetPageItemsCount(0);
    filled.clear();
    Run(page->UpdateAllItems());
    EXPECT_TRUE(filled.empty());
    EXPECT_FALSE(items[0]->ActiveSelf());
}

} // namespace
} // namespace Testing
