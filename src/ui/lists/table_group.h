#pragma once

#include "core/objects/zq_behaviour.h"
#include "runtime/steps.h"
#include "ui/lists/table_page.h"

#include <string>
#include <utility>
#include <vector>

namespace ZqFrame::Item {

/// Shows a long run of items as a book of pages, each a child object holding a fixed number of items.
/// Scripts configure it with the three `Init` calls and open pages by running the routines it returns; it
/// tells them of page turns and item fills, and animates nothing itself. Pages are made as they are
/// approached, up to three on either side of the one shown, and live as long as the group.
class ZQ_CLASS TableGroup : public ZqBehaviour {
public:
    /// Whole pages, plus one for a remainder. `pageItemsCount` must be above 0.
    static int GetMaxPageCount(int totalItemsCount, int pageItemsCount);

    /// Loads the page and item templates through the asset service.
    void InitRes(const std::string& pageName, const std::string& pagePath, const std::string& itemName,
                 const std::string& itemPath);
    void InitCount(int pageItemCount, int totalItemCount);
    void InitDelegate(TablePageCallback onUpdateItemFunc, TablePageCallback onPageInFunc,
                      TablePageCallback onPageOutFunc, TablePageCallback onPageInTheViewFunc,
                      TablePageCallback onPageOutOfViewFunc);

    /// Opens the page, making it and its neighbours when they are missing.
    Engine::Steps ShowPage(int index);
    /// Refills every page that exists.
    Engine::Steps UpdateAllPages();

    int GetCurrPageIndex() const { return _currPageIndex; }
    /// Empty, with an error on the console, for a page that does not exist.
    Engine::Ref<TablePage> GetPage(int index) const;
    /// The item object of a global item index; its page must exist.
    Engine::Ref<Engine::SceneObject> GetItemGo(int index) const;
    /// The object's position within its page, or -1.
    int GetItemIndex(const Engine::Ref<Engine::SceneObject>& itemGo) const;
    void SetPageItemsCount(int count);
    int GetPageItemsCount() const { return _pageItemsCount; }

    void OnPageOut(Engine::Ref<Engine::SceneObject> pageGo, int pageIndex);
    void OnPageIn(Engine::Ref<Engine::SceneObject> pageGo, int pageIndex);
    void OnPageInTheView(Engine::Ref<Engine::SceneObject> pageGo, int pageIndex);
    void OnPageOutOfView(Engine::Ref<Engine::SceneObject> pageGo, int pageIndex);

protected:
    void OnTeardown() override;

private:
    void OnUpdateItem(Engine::Ref<Engine::SceneObject> itemGo, int pageIndex, int itemIndex);
    Engine::Steps CreatePage(int index);
    Engine::Steps UpdatePage(int index);
    Engine::Steps ResetPageBuff(int currPageIndex);
    Engine::Steps ChangePage(int changeIndex);
    /// Items on the page: the page size, less on the last page.
    int GetPageItemsCount(int pageIndex) const;
    int PageCount() const;
    bool HasPage(int index) const;
    Engine::Ref<TablePage> FindPage(int index) const;
    void SetRangPageVisible();
    /// Orders the pages among their parent's children so that lower indexes are drawn above higher ones.
    void UpdateAllPageSiblingIndex(const Engine::Ref<Engine::SceneObject>& newPage, int newIndex);
    bool TemplatesLoaded() const { return _pagePrefab && _itemPrefab; }
    /// Calls one page-turn notice on every page that exists in the index range, in the order given.
    void TellRange(int from, int to, void (TablePage::*notice)());

    bool _isInitRes = false;
    bool _isInitCount = false;
    bool _isInitDelegate = false;
    Engine::Ref<Engine::SceneObject> _pagePrefab;
    Engine::Ref<Engine::SceneObject> _itemPrefab;
    int _pageItemsCount = 0;
    int _totalItemsCount = 0;
    TablePageCallback _onUpdateItemFunc;
    TablePageCallback _onPageInFunc;
    TablePageCallback _onPageOutFunc;
    TablePageCallback _onPageInTheViewFunc;
    TablePageCallback _onPageOutOfViewFunc;
    int _currPageIndex = 0;
    /// In the order they were made.
    std::vector<std::pair<int, Engine::Weak<TablePage>>> _pageDic;
    bool _isFinishedResetPageBuff = false;
    bool _isInUpdatePage = false;
};

} // namespace ZqFrame::Item
