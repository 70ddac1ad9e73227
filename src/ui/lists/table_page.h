#pragma once

#include "core/objects/zq_behaviour.h"
#include "runtime/delegate.h"
#include "runtime/steps.h"
#include "ui/lists/list_walk.h"

#include <vector>

namespace ZqFrame::Item {

/// A page turn, told with the page's object and index.
using TablePageCallback = Engine::Delegate<void(Engine::Ref<Engine::SceneObject>, int)>;
/// Fills one item: the item's object, the page index and the item's index within the page.
using TablePageItemCallback = Engine::Delegate<void(Engine::Ref<Engine::SceneObject>, int, int)>;

/// One page of a `TableGroup`. It owns its item objects, keeps as many active as it shows and fills them
/// through a callback; it never destroys one.
class ZQ_CLASS TablePage : public ZqBehaviour {
public:
    void Init(const Engine::Ref<Engine::SceneObject>& itemPrefab, TablePageItemCallback onUpdateItemFunc,
              TablePageCallback onPageInFunc, TablePageCallback onPageOutFunc,
              TablePageCallback onPageInTheViewFunc, TablePageCallback onPageOutOfViewFunc);
    void SetPageIndex(int pageIndex) { _pageIndex = pageIndex; }
    int GetPageIndex() const { return _pageIndex; }
    /// Builds the items it lacks at once, and switches those beyond the count off.
    void SetPageItemsCount(int count);
    int GetPageItemsCount() const { return _itemCount; }
    /// Fills the active items once the buffer is built.
    Engine::Steps UpdateAllItems();
    /// A copy of every item, inactive ones included.
    std::vector<Engine::Ref<Engine::SceneObject>> GetPageItemGos() const;
    /// An index outside the items is an out-of-range error.
    Engine::Ref<Engine::SceneObject> GetItemGo(int index) const;
    /// -1 when the object is none of its items.
    int GetItemIndex(const Engine::Ref<Engine::SceneObject>& itemGo) const;

    void PageOut() { Tell(_onPageOutFunc); }
    void PageIn() { Tell(_onPageInFunc); }
    void PageInTheView() { Tell(_onPageInTheViewFunc); }
    void PageOutOfView() { Tell(_onPageOutOfViewFunc); }

protected:
    void OnTeardown() override;

private:
    void ResetItemsBuff();
    void Tell(const TablePageCallback& callback);

    int _pageIndex = 0;
    Engine::Ref<Engine::SceneObject> _itemPrefab;
    int _itemCount = 0;
    TablePageItemCallback _onUpdateItemFunc;
    TablePageCallback _onPageInFunc;
    TablePageCallback _onPageOutFunc;
    TablePageCallback _onPageInTheViewFunc;
    TablePageCallback _onPageOutOfViewFunc;
    std::vector<Engine::Weak<Engine::SceneObject>> _itemGoList;
    bool _isFinishedResetItemsBuff = false;
    /// Every change of the item count, so a walk that an item's handler interrupted stops.
    ListEdits _edits;
};

} // namespace ZqFrame::Item
