/*
 * Makes pages on demand by cloning a loaded template, and turns between them in routines that run
 * over several frames. The three `Init` calls must come before `ShowPage`, which creates and fills
 * the wanted page, then its neighbours, and then tells the pages of the turn. The routines share
 * the page list, whose entries are weak, and two flags: one holds `ShowPage` back during a
 * refresh, the other holds the page turn back until the neighbours are built. Pages report back
 * through callbacks that pass on to the script's delegates.
 */
#include "ui/lists/table_group.h"

#include "assets/service/i_asset_service.h"
#include "core/services/services.h"
#include "reflect/type_of.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "scene/engine_object.h"
#include "scene/scene_object.h"
#include "scene/transform.h"

#include <algorithm>
#include <utility>

namespace ZqFrame::Item {

namespace {

/// Frames that `UpdatePage` waits for its page to appear.
constexpr int PageWaitFrames = 10000;
/// Pages made on either side of the one shown.
constexpr int BufferPages = 3;

// An unset delegate is skipped, so a script may leave out notices it has no use for.
void Call(const TablePageCallback& callback, const Engine::Ref<Engine::SceneObject>& object, int index) {
    if (callback) {
        callback(object, index);
    }
}

} // namespace

int TableGroup::GetMaxPageCount(int totalItemsCount, int pageItemsCount) {
    if (pageItemsCount <= 0) {
        throw Engine::ArgumentError("TableGroup :: GetMaxPageCount : (pageItemsCount <= 0)");
    }
    // Integer division drops the remainder, and multiplying back reveals it. With 10 items at 4 a
    // page, `whole` is 2 and 4 * 2 is not 10, so the result is 3; 8 items give exactly 2, and 0
    // items give 0.
    const int whole = totalItemsCount / pageItemsCount;
    return totalItemsCount == pageItemsCount * whole ? whole : whole + 1;
}

int TableGroup::PageCount() const {
    // Gives 0 before a page size is set instead of letting `GetMaxPageCount` throw.
    return _pageItemsCount > 0 ? GetMaxPageCount(_totalItemsCount, _pageItemsCount) : 0;
}

void TableGroup::InitRes(const std::string& pageName, const std::string& pagePath,
                         const std::string& itemName, const std::string& itemPath) {
    // Records only that loading was asked for. The templates arrive through the callbacks below,
    // which is why `CreatePage` and `UpdatePage` wait for `TemplatesLoaded`.
    _isInitRes = true;
    const Engine::Ref<IAssetService> assets = Services::GetService<IAssetService>();
    if (!assets) {
        Engine::Console::LogError("TableGroup :: InitRes : (assetService == null)");
        return;
    }
    // The callbacks hold the group weakly, so a load that finishes after the group is gone stores
    // nothing and does not keep it alive.
    const Engine::Weak<TableGroup> self(*this);
    // The pointer to member picks the field to fill, so one callback body serves both templates.
    const auto store = [self](Engine::Ref<Engine::SceneObject> TableGroup::* field) {
        return AssetLoadCallback([self, field](Engine::Ref<Engine::EngineObject> loaded, std::string) {
            if (const Engine::Ref<TableGroup> group = self.Lock()) {
                (*group).*field = loaded.As<Engine::SceneObject>();
            }
        });
    };
    assets->LoadAsset(pagePath, pageName, Engine::TypeOf<Engine::SceneObject>(),
                      store(&TableGroup::_pagePrefab), false);
    assets->LoadAsset(itemPath, itemName, Engine::TypeOf<Engine::SceneObject>(),
                      store(&TableGroup::_itemPrefab), false);
}

void TableGroup::InitCount(int pageItemCount, int totalItemCount) {
    _pageItemsCount = pageItemCount;
    _totalItemsCount = totalItemCount;
    // Needs both counts stored first, since it works out the page count from them. Pages that
    // exist keep their old item counts until `UpdateAllPages` runs.
    SetRangPageVisible();
    _isInitCount = true;
}

void TableGroup::InitDelegate(TablePageCallback onUpdateItemFunc, TablePageCallback onPageInFunc,
                              TablePageCallback onPageOutFunc, TablePageCallback onPageInTheViewFunc,
                              TablePageCallback onPageOutOfViewFunc) {
    _onUpdateItemFunc = std::move(onUpdateItemFunc);
    _onPageInFunc = std::move(onPageInFunc);
    _onPageOutFunc = std::move(onPageOutFunc);
    _onPageInTheViewFunc = std::move(onPageInTheViewFunc);
    _onPageOutOfViewFunc = std::move(onPageOutOfViewFunc);
    _isInitDelegate = true;
}

// Looks at the index alone. An entry whose page object is gone still counts, so this can be true
// where `FindPage` returns null.
bool TableGroup::HasPage(int index) const {
    return std::any_of(_pageDic.begin(), _pageDic.end(),
                       [&](const auto& entry) { return entry.first == index; });
}

Engine::Ref<TablePage> TableGroup::FindPage(int index) const {
    for (const auto& [pageIndex, page] : _pageDic) {
        if (pageIndex == index) {
            return page.Lock();
        }
    }
    return nullptr;
}

Engine::Ref<TablePage> TableGroup::GetPage(int index) const {
    if (!HasPage(index)) {
        Engine::Console::LogError("TableGroup :: GetPage : (!_pageDic.ContainsKey(index))");
        return nullptr;
    }
    return FindPage(index);
}

Engine::Ref<Engine::SceneObject> TableGroup::GetItemGo(int index) const {
    if (_pageItemsCount <= 0 || index < 0) {
        throw Engine::RangeError("TableGroup :: GetItemGo : the index is outside the table");
    }
    // A global index splits into page and position: with 4 items a page, item 10 is on page 10 / 4
    // = 2 at position 10 % 4 = 2.
    const Engine::Ref<TablePage> page = FindPage(index / _pageItemsCount);
    if (!page) {
        throw Engine::RangeError("TableGroup :: GetItemGo : the item's page does not exist");
    }
    return page->GetItemGo(index % _pageItemsCount);
}

int TableGroup::GetItemIndex(const Engine::Ref<Engine::SceneObject>& itemGo) const {
    for (const auto& entry : _pageDic) {
        const Engine::Ref<TablePage> page = entry.second.Lock();
        const int found = page ? page->GetItemIndex(itemGo) : -1;
        if (found >= 0) {
            return found;
        }
    }
    return -1;
}

void TableGroup::SetPageItemsCount(int count) {
    _pageItemsCount = count;
    // Walks a copy, because building and switching items runs handlers that may change the page
    // list.
    const auto pages = _pageDic;
    for (const auto& entry : pages) {
        if (const Engine::Ref<TablePage> page = entry.second.Lock()) {
            page->SetPageItemsCount(_pageItemsCount);
        }
    }
}

int TableGroup::GetPageItemsCount(int pageIndex) const {
    const int count = PageCount();
    if (pageIndex >= count) {
        Engine::Console::LogError(
            "TableGroup :: GetPageItemsCount :  (pageIndex >= maxPageCount), pageIndex = " +
            std::to_string(pageIndex) + ", maxPageCount = " + std::to_string(count));
        return 0;
    }
    // The last page takes what the full pages before it leave. With 10 items at 4 a page, pages 0
    // and 1 hold 4 and page 2 holds 10 - 2 * 4 = 2.
    return pageIndex == count - 1 ? _totalItemsCount - pageIndex * _pageItemsCount : _pageItemsCount;
}

void TableGroup::OnPageOut(Engine::Ref<Engine::SceneObject> pageGo, int pageIndex) {
    Call(_onPageOutFunc, pageGo, pageIndex);
}

void TableGroup::OnPageIn(Engine::Ref<Engine::SceneObject> pageGo, int pageIndex) {
    Call(_onPageInFunc, pageGo, pageIndex);
}

void TableGroup::OnPageInTheView(Engine::Ref<Engine::SceneObject> pageGo, int pageIndex) {
    Call(_onPageInTheViewFunc, pageGo, pageIndex);
}

void TableGroup::OnPageOutOfView(Engine::Ref<Engine::SceneObject> pageGo, int pageIndex) {
    Call(_onPageOutOfViewFunc, pageGo, pageIndex);
}

void TableGroup::OnUpdateItem(Engine::Ref<Engine::SceneObject> itemGo, int pageIndex, int itemIndex) {
    // Turns a position on a page into the global index that scripts expect: position 1 on page 2,
    // at 4 items a page, is item 9.
    Call(_onUpdateItemFunc, itemGo, itemIndex + pageIndex * _pageItemsCount);
}

Engine::Steps TableGroup::ShowPage(int index) {
    if (!_isInitRes || !_isInitCount || !_isInitDelegate) {
        Engine::Console::LogError(
            "TableGroup :: ShowPage : Please do 'InitRes' and 'InitCount' and 'InitDelegate' first!");
        co_return;
    }
    // The range checks come after this wait, so they use the counts as they stand once the refresh
    // has ended.
    while (_isInUpdatePage) {
        co_yield Engine::NextFrame;
    }
    if (index >= PageCount()) {
        Engine::Console::LogError("TableGroup :: ShowPage : ((index >= maxPageCount))");
        co_return;
    }
    if (index < 0) {
        Engine::Console::LogError("TableGroup :: ShowPage : ((index < 0))");
        co_return;
    }
    if (!HasPage(index)) {
        co_yield CreatePage(index);
        co_yield UpdatePage(index);
    }
    // The neighbours must come before the turn: `ChangePage` waits for the flag that this routine
    // sets, and it can only tell pages that exist.
    co_yield ResetPageBuff(index);
    co_yield ChangePage(index);
    co_yield Engine::NextFrame;
}

Engine::Steps TableGroup::CreatePage(int index) {
    // The template is dereferenced below, so it must have arrived.
    while (!TemplatesLoaded()) {
        co_yield Engine::NextFrame;
    }
    // A jump can reach a page that an earlier fill made; a page is made once.
    if (HasPage(index)) {
        co_return;
    }
    const Engine::Ref<Engine::SceneObject> pageGo =
        Engine::Clone(*_pagePrefab, Engine::Ref<Engine::Transform>(&transform()));
    Engine::Transform& place = pageGo->transform();
    place.SetLocalRotation({0, 0, 0, 0});
    place.SetLocalScale({1, 1, 1});
    place.SetLocalPosition({0, 0, 0});
    // The new page is not in `_pageDic` yet, so it is handed over separately.
    UpdateAllPageSiblingIndex(pageGo, index);
    const Engine::Ref<TablePage> page = pageGo->GetComponent<TablePage>();
    if (!page) {
        Engine::Console::LogError("TableGroup :: CreatePage : (page == null)");
        co_return;
    }
    // The page's callbacks hold the group weakly too, so a page that outlives the group calls
    // nothing.
    const Engine::Weak<TableGroup> self(*this);
    // Wraps one of the group's notice methods as a delegate for the page.
    const auto forward = [self](void (TableGroup::*notice)(Engine::Ref<Engine::SceneObject>, int)) {
        return TablePageCallback([self, notice](Engine::Ref<Engine::SceneObject> object, int pageIndex) {
            if (const Engine::Ref<TableGroup> group = self.Lock()) {
                ((*group).*notice)(std::move(object), pageIndex);
            }
        });
    };
    page->Init(
        _itemPrefab,
        TablePageItemCallback([self](Engine::Ref<Engine::SceneObject> item, int pageIndex, int itemIndex) {
            if (const Engine::Ref<TableGroup> group = self.Lock()) {
                group->OnUpdateItem(std::move(item), pageIndex, itemIndex);
            }
        }),
        forward(&TableGroup::OnPageIn), forward(&TableGroup::OnPageOut),
        forward(&TableGroup::OnPageInTheView), forward(&TableGroup::OnPageOutOfView));
    // `Init` has to come before the item count, because setting the count clones the item template
    // that `Init` stores. The count is the page's own, which is smaller on a short last page.
    page->SetPageIndex(index);
    page->SetPageItemsCount(GetPageItemsCount(index));
    // Listed last, so that a routine waiting in `UpdatePage` finds the page with its index and
    // items already set.
    _pageDic.emplace_back(index, page);
    co_yield Engine::NextFrame;
}

Engine::Steps TableGroup::UpdatePage(int index) {
    while (!TemplatesLoaded()) {
        co_yield Engine::NextFrame;
    }
    // Another routine may still be making the page. The bound turns a page that never appears into
    // an error instead of an endless wait.
    for (int waited = 0; !HasPage(index) && waited < PageWaitFrames; ++waited) {
        co_yield Engine::NextFrame;
    }
    const Engine::Ref<TablePage> page = FindPage(index);
    if (!page) {
        Engine::Console::LogError("TableGroup :: UpdatePage : !_pageDic.ContainsKey(index)");
        co_return;
    }
    co_yield page->UpdateAllItems();
    co_yield Engine::NextFrame;
}

Engine::Steps TableGroup::ResetPageBuff(int currPageIndex) {
    // Holds `ChangePage` back until both sides are built.
    _isFinishedResetPageBuff = false;
    const int count = PageCount();
    // Only a missing direct neighbour starts a fill, so pages are made in batches. Opening page 5
    // of 20 makes 6, 7 and 8; moving on to 6 and 7 makes nothing ahead, and reaching 8 makes 9, 10
    // and 11. On the last page the loop ends at once, as `i` equals `count`.
    if (!HasPage(currPageIndex + 1)) {
        for (int i = currPageIndex + 1; i < count && i <= currPageIndex + BufferPages; ++i) {
            if (!HasPage(i)) {
                co_yield CreatePage(i);
                co_yield UpdatePage(i);
            }
        }
    }
    // The same fill downwards: page 5 makes 4, 3 and 2, stopping at 0.
    if (currPageIndex > 0 && !HasPage(currPageIndex - 1)) {
        for (int i = currPageIndex - 1; i >= 0 && i >= currPageIndex - BufferPages; --i) {
            if (!HasPage(i)) {
                co_yield CreatePage(i);
                co_yield UpdatePage(i);
            }
        }
    }
    _isFinishedResetPageBuff = true;
    co_yield Engine::NextFrame;
}

// Both ends are included and the walk runs from `from` towards `to`, so 5 to 2 tells 5, 4, 3, 2.
// The end is tested after the call, so equal ends tell one page. Each page is looked up as its
// turn comes, and missing ones are skipped.
void TableGroup::TellRange(int from, int to, void (TablePage::*notice)()) {
    const int step = from <= to ? 1 : -1;
    for (int index = from;; index += step) {
        if (const Engine::Ref<TablePage> page = FindPage(index)) {
            ((*page).*notice)();
        }
        if (index == to) {
            return;
        }
    }
}

Engine::Steps TableGroup::ChangePage(int changeIndex) {
    while (!_isFinishedResetPageBuff) {
        co_yield Engine::NextFrame;
    }
    // `_currPageIndex` changes only after all notices, so a handler that asks for the current page
    // during the turn still gets the old one.
    const int current = _currPageIndex;
    if (changeIndex < current) {
        // Turning back from 5 to 3 tells 5, 4 and 3 that they are in view, then 4 and 3 that they
        // come in. Page 5 lies beneath them and gets no turn of its own.
        TellRange(current, changeIndex, &TablePage::PageInTheView);
        TellRange(current - 1, changeIndex, &TablePage::PageIn);
    } else if (changeIndex > current) {
        // Turning on from 3 to 5 tells 3, 4 and 5 that they are in view, then 3 and 4 that they go
        // out, which uncovers page 5.
        TellRange(current, changeIndex, &TablePage::PageInTheView);
        TellRange(current, changeIndex - 1, &TablePage::PageOut);
    }
    const auto pages = _pageDic;
    for (const auto& [index, weak] : pages) {
        const Engine::Ref<TablePage> page = weak.Lock();
        if (!page) {
            continue;
        }
        // Every page but the target ends out of view, those just turned included. When the target
        // is already current, as when page 0 is opened first, neither branch above ran, so the
        // target gets its in-view notice here.
        if (index != changeIndex) {
            page->PageOutOfView();
        } else if (changeIndex == current) {
            page->PageInTheView();
        }
    }
    _currPageIndex = changeIndex;
    co_yield Engine::NextFrame;
}

Engine::Steps TableGroup::UpdateAllPages() {
    _isInUpdatePage = true;
    // Cleared however the routine ends, stopped early included.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clearOnExit{_isInUpdatePage};
    const int count = PageCount();
    for (int index = 0; index < count; ++index) {
        const Engine::Ref<TablePage> page = FindPage(index);
        // `UpdatePage` would wait `PageWaitFrames` frames for a page that was never made, so such
        // pages are passed over.
        if (!page) {
            continue;
        }
        // Sets the count again before the fill, so that the page follows a changed `InitCount`.
        page->SetPageItemsCount(GetPageItemsCount(index));
        co_yield UpdatePage(index);
    }
    // Cleared before the last yield, so a waiting `ShowPage` need not wait for this routine to be
    // taken down.
    _isInUpdatePage = false;
    co_yield Engine::NextFrame;
}

void TableGroup::SetRangPageVisible() {
    const Engine::Ref<TableGroup> keepAlive(this);
    const int count = PageCount();
    // A page's handlers run at once and may change the pages or destroy the group.
    const auto pages = _pageDic;
    for (const auto& [index, weak] : pages) {
        if (HasBeenDestroyed()) {
            return;
        }
        if (const Engine::Ref<TablePage> page = weak.Lock()) {
            // Pages past the new end are switched off, not destroyed. Going from 10 items to 6 at
            // 4 a page leaves 2 pages, so page 2 goes off and comes back on if the total grows
            // again.
            page->sceneObject().SetActive(index < count);
        }
    }
}

void TableGroup::UpdateAllPageSiblingIndex(const Engine::Ref<Engine::SceneObject>& newPage, int newIndex) {
    std::vector<std::pair<int, Engine::Ref<Engine::SceneObject>>> pages = {{newIndex, newPage}};
    for (const auto& [index, weak] : _pageDic) {
        if (const Engine::Ref<TablePage> page = weak.Lock()) {
            pages.emplace_back(index, Engine::Ref<Engine::SceneObject>(&page->sceneObject()));
        }
    }
    std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The pages stand together where the first of them stood, higher indices first; the group's other
    // children keep their places below and above them.
    Engine::Transform& group = transform();
    std::vector<Engine::Ref<Engine::Transform>> order;
    bool isBlockPlaced = false;
    // For the children A, page 2, page 0, B and a new page 1, the order becomes A, 2, 1, 0, B: the
    // first page met brings in the whole sorted block, and later pages are skipped.
    for (int child = 0; child < group.ChildCount(); ++child) {
        Engine::Transform& at = group.GetChild(child);
        const bool isPage =
            std::ranges::any_of(pages, [&](const auto& page) { return &page.second->transform() == &at; });
        if (!isPage) {
            order.emplace_back(&at);
        } else if (!std::exchange(isBlockPlaced, true)) {
            for (const auto& page : pages) {
                order.emplace_back(&page.second->transform());
            }
        }
    }
    // Moves start only once the order is complete, since moving a child shifts the others under
    // the walk above. Going upwards, each place is final once set, because later moves only touch
    // higher places.
    for (std::size_t place = 0; place < order.size(); ++place) {
        order[place]->SetSiblingIndex(static_cast<int>(place));
    }
}

void TableGroup::OnTeardown() {
    _pageDic.clear();
    ZqBehaviour::OnTeardown();
}

} // namespace ZqFrame::Item
