/*
 * Keeps a growing set of item clones under the page and switches on as many as the item count asks
 * for. `Init` supplies the template and callbacks, `SetPageItemsCount` builds and switches the
 * items, and `UpdateAllItems` then has each shown item filled through the callback. Item handlers
 * can run in the middle of this and set the count again, so every change is noted in `_edits`, and
 * an older walk gives way to the newer one.
 */
#include "ui/lists/table_page.h"

#include "runtime/console.h"
#include "runtime/errors.h"
#include "scene/engine_object.h"
#include "scene/scene_object.h"
#include "scene/transform.h"

#include <algorithm>

namespace ZqFrame::Item {

void TablePage::Init(const Engine::Ref<Engine::SceneObject>& itemPrefab,
                     TablePageItemCallback onUpdateItemFunc, TablePageCallback onPageInFunc,
                     TablePageCallback onPageOutFunc, TablePageCallback onPageInTheViewFunc,
                     TablePageCallback onPageOutOfViewFunc) {
    _itemPrefab = itemPrefab;
    _onUpdateItemFunc = std::move(onUpdateItemFunc);
    _onPageInFunc = std::move(onPageInFunc);
    _onPageOutFunc = std::move(onPageOutFunc);
    _onPageInTheViewFunc = std::move(onPageInTheViewFunc);
    _onPageOutOfViewFunc = std::move(onPageOutOfViewFunc);
}

void TablePage::SetPageItemsCount(int count) {
    _itemCount = count;
    // Noted before the reset starts its own walk, so that only walks already under way are
    // stopped.
    _edits.Changed();
    ResetItemsBuff();
}

void TablePage::ResetItemsBuff() {
    _isFinishedResetItemsBuff = false;
    const ListWalk walk(*this, _edits);
    // Adds only what is missing: with 3 items and a count of 5 it clones 2. Surplus items stay in
    // the list for later use.
    while (walk.Intact() && static_cast<int>(_itemGoList.size()) < _itemCount && _itemPrefab) {
        const Engine::Ref<Engine::SceneObject> item =
            Engine::Clone(*_itemPrefab, Engine::Ref<Engine::Transform>(&transform()));
        // Listed before the check, so that a clone whose handlers interrupted the walk is still
        // known as an item.
        _itemGoList.push_back(item);
        if (!walk.Intact() || !item) {
            return;
        }
        Engine::Transform& place = item->transform();
        place.SetLocalRotation({0, 0, 0, 0});
        place.SetLocalScale({1, 1, 1});
        place.SetLocalPosition({0, 0, 0});
    }
    // Bounds are read again after every switch, whose handlers run at once.
    for (int index = 0; walk.Intact() && index < std::min(_itemCount, static_cast<int>(_itemGoList.size()));
         ++index) {
        if (const Engine::Ref<Engine::SceneObject> item =
                _itemGoList[static_cast<std::size_t>(index)].Lock()) {
            walk.Switch(*item, true);
        }
    }
    // With 5 items and a count of 3, items 4 and 3 go off. The lower bound of 0 keeps a negative
    // count from indexing before the list.
    for (int index = static_cast<int>(_itemGoList.size()) - 1;
         walk.Intact() && index >= std::max(_itemCount, 0); --index) {
        // A handler may have shortened the list since the last step.
        if (index >= static_cast<int>(_itemGoList.size())) {
            continue;
        }
        if (const Engine::Ref<Engine::SceneObject> item =
                _itemGoList[static_cast<std::size_t>(index)].Lock()) {
            walk.Switch(*item, false);
        }
    }
    // An interrupted walk leaves the flag to the walk that replaced it.
    if (walk.Intact()) {
        _isFinishedResetItemsBuff = true;
    }
}

Engine::Steps TablePage::UpdateAllItems() {
    while (!_isFinishedResetItemsBuff) {
        if (HasBeenDestroyed()) {
            co_return;
        }
        co_yield Engine::NextFrame;
    }
    // The buffer can end short of the count when there is no item template to clone.
    if (_itemCount > static_cast<int>(_itemGoList.size())) {
        Engine::Console::LogError("TablePage :: UpdateAllItems : (_itemCount > _itemGoList.Count)");
        co_return;
    }
    const Engine::Ref<TablePage> keepAlive(this);
    // The callback may change the count, clear the list or destroy the page, so all three are read
    // again before each item.
    for (int index = 0;
         !HasBeenDestroyed() && index < _itemCount && index < static_cast<int>(_itemGoList.size()); ++index) {
        if (_onUpdateItemFunc) {
            _onUpdateItemFunc(_itemGoList[static_cast<std::size_t>(index)].Lock(), _pageIndex, index);
        }
    }
}

std::vector<Engine::Ref<Engine::SceneObject>> TablePage::GetPageItemGos() const {
    std::vector<Engine::Ref<Engine::SceneObject>> items;
    for (const Engine::Weak<Engine::SceneObject>& item : _itemGoList) {
        items.push_back(item.Lock());
    }
    return items;
}

Engine::Ref<Engine::SceneObject> TablePage::GetItemGo(int index) const {
    if (index < 0 || index >= static_cast<int>(_itemGoList.size())) {
        throw Engine::RangeError("TablePage :: GetItemGo : the index is outside the items");
    }
    return _itemGoList[static_cast<std::size_t>(index)].Lock();
}

int TablePage::GetItemIndex(const Engine::Ref<Engine::SceneObject>& itemGo) const {
    const auto found =
        std::find_if(_itemGoList.begin(), _itemGoList.end(),
                     [&](const Engine::Weak<Engine::SceneObject>& item) { return item == itemGo; });
    // A null object gives -1 whatever the search found.
    return !itemGo || found == _itemGoList.end() ? -1 : static_cast<int>(found - _itemGoList.begin());
}

void TablePage::Tell(const TablePageCallback& callback) {
    if (callback) {
        // `callback` is a field of this page, so the page has to live until the call returns.
        const Engine::Ref<TablePage> keepAlive(this);
        callback(Engine::Ref<Engine::SceneObject>(&sceneObject()), _pageIndex);
    }
}

void TablePage::OnTeardown() {
    // Stops a walk under way before its list is emptied.
    _edits.Changed();
    _itemGoList.clear();
    ZqBehaviour::OnTeardown();
}

} // namespace ZqFrame::Item
