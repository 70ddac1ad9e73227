/*
 * Shows a scrolling list of data objects, with cells only for the items near the view. Edits
 * change _itemsList and itemsDict together and mark the content dirty. Each Tick calls
 * UpdateVisibility, which runs LayoutPass if something moved or changed, and that pass assigns
 * offsets, calls Show or Hide, and sizes the content. Cells come from Alloc and go back through
 * Release. Provider functions and callbacks can edit the list or destroy it in the middle of this
 * work, which is why the code copies lists, holds references and checks again after calls.
 */
#include "ui/lists/flexible_list.h"

#include "runtime/errors.h"
#include "scene/engine_object.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace ZqFrame {

namespace {

/// A sort that stays inside its range and ends whatever the comparison answers: a bottom-up merge that
/// takes from the right run only when it compares strictly less.
template <class T, class Less>
void MergeSort(std::vector<T>& items, Less less) {
    std::vector<T> buffer(items.size());
    // Run widths double: five items are merged in runs of 1, then 2, then 4, where the last pass
    // joins four items with one. Lists of zero or one item need no pass.
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t start = 0; start < items.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, items.size());
            const std::size_t end = std::min(start + 2 * width, items.size());
            std::size_t left = start;
            std::size_t right = middle;
            std::size_t out = start;
            while (left < middle && right < end) {
                // On a tie the left item goes first, so equal items keep their order.
                buffer[out++] = less(items[right], items[left]) ? items[right++] : items[left++];
            }
            while (left < middle) {
                buffer[out++] = items[left++];
            }
            while (right < end) {
                buffer[out++] = items[right++];
            }
        }
        // Each pass fills the whole buffer, so after the swap the merged runs are the input of the
        // next pass.
        items.swap(buffer);
    }
}

} // namespace

Engine::Ref<Engine::ScrollRect> FlexibleList::scrollView() {
    Engine::Ref<Engine::ScrollRect> scroll = _scrollView.Lock();
    if (!scroll) {
        scroll = GetComponent<Engine::ScrollRect>();
        _scrollView = scroll;
    }
    return scroll;
}

// Creates a child object on the first call, so merely reading this property can change the scene.
Engine::Ref<ZqLua::GameObjectPoolManager> FlexibleList::poolManager() {
    if (const Engine::Ref<ZqLua::GameObjectPoolManager> existing = _poolManager.Lock()) {
        return existing;
    }
    const auto object = Engine::New<Engine::SceneObject>("pool", transform());
    const auto made = object->AddComponent<ZqLua::GameObjectPoolManager>();
    _poolManager = made;
    return made;
}

Engine::Ref<Engine::RectTransform> FlexibleList::Content() {
    const Engine::Ref<Engine::ScrollRect> scroll = scrollView();
    return scroll ? scroll->Content() : nullptr;
}

Engine::Ref<Engine::RectTransform> FlexibleList::ViewRect() {
    const Engine::Ref<Engine::ScrollRect> scroll = scrollView();
    if (scroll && scroll->Viewport()) {
        return scroll->Viewport();
    }
    return GetComponent<Engine::RectTransform>();
}

float FlexibleList::scrollSize() {
    const Engine::Ref<Engine::RectTransform> content = Content();
    const Engine::Ref<Engine::RectTransform> view = ViewRect();
    if (!content || !view) {
        return 0;
    }
    // Content shorter than the view gives 0, meaning there is nothing to scroll.
    return std::max(0.0f, content->GetRect().height - view->GetRect().height);
}

// Measured from the bottom: with content 1000 high and a view of 400, the scroll size is 600, so a
// normalized 0.5 gives 300 and the top gives 600.
float FlexibleList::scrollPosition() {
    const Engine::Ref<Engine::ScrollRect> scroll = scrollView();
    return scroll ? scroll->VerticalNormalizedPosition() * scrollSize() : 0;
}

void FlexibleList::SetscrollPosition(float position) {
    const Engine::Ref<Engine::ScrollRect> scroll = scrollView();
    const float size = scrollSize();
    // Also keeps the division below from dividing by zero.
    if (!scroll || size <= 0) {
        return;
    }
    scroll->SetVerticalNormalizedPosition(position / size);
}

void FlexibleList::SetProviderFunc(GetItemPrefabFunc getItemPrefab, MeasureItemFunc measureItemSize,
                                   SetItemDataFunc setItemData, MeasureItemFunc measureItemBlurSize) {
    _provider = Engine::New<ContentProviderWrapper>(std::move(getItemPrefab), std::move(measureItemSize),
                                                    std::move(setItemData), std::move(measureItemBlurSize));
}

FlexibleItemCallback FlexibleList::AddOnItemShow(const FlexibleItemCallback& callback) {
    onItemShow.Add(callback);
    return callback;
}

FlexibleItemCallback FlexibleList::AddOnItemHide(const FlexibleItemCallback& callback) {
    onItemHide.Add(callback);
    return callback;
}

// The flag alone would not do, because UpdateVisibility overwrites it after a layout. The edit
// count lets it notice changes made while the layout ran.
void FlexibleList::Changed() {
    _edits.Changed();
    contentDirty = true;
}

void FlexibleList::AddItem(const Engine::Value& data) {
    if (itemsDict.contains(data)) {
        throw Engine::ArgumentError("FlexibleList :: AddItem : the data object is already in the list");
    }
    const auto item = Engine::New<FlexibleItem>();
    item->data = data;
    // Held locally, so that the provider lives through the measuring even if the call replaces it.
    const Engine::Ref<IContentProvider> provider = _provider;
    item->size = provider ? provider->MeauseItemBlurSize(data) : 0;
    // A positive estimate is used as it is and marked as blur, which puts off exact measuring
    // until the item is in view.
    if (item->size > 0) {
        item->blur = true;
    } else {
        item->size = provider ? provider->MeauseItemSize(data) : 0;
    }
    // Measuring runs outside code that may have added the same data meanwhile, and a second entry
    // would leave the list and the dictionary in disagreement.
    if (itemsDict.contains(data)) {
        throw Engine::ArgumentError("FlexibleList :: AddItem : the data object is already in the list");
    }
    _itemsList.push_back(item);
    itemsDict.emplace(data, item);
    Changed();
}

// A duplicate throws partway through, and the items added before it stay in the list.
void FlexibleList::AddList(const std::vector<Engine::Value>& list) {
    for (const Engine::Value& data : list) {
        AddItem(data);
    }
}

Engine::Ref<FlexibleItem> FlexibleList::GetFlexibleItem(const Engine::Value& data) const {
    const auto found = itemsDict.find(data);
    return found == itemsDict.end() ? nullptr : found->second;
}

// Compares the item as well as the data: data removed and added again has a new item, and the old
// one must not pass for it.
bool FlexibleList::StillListed(const Engine::Ref<FlexibleItem>& item) const {
    const auto found = itemsDict.find(item->data);
    return found != itemsDict.end() && found->second == item;
}

bool FlexibleList::RemoveItem(const Engine::Value& data) {
    const Engine::Ref<FlexibleItem> item = GetFlexibleItem(data);
    if (!item) {
        return false;
    }
    const auto position = std::find(_itemsList.begin(), _itemsList.end(), item);
    itemsDict.erase(data);
    // Taken before the erase, so that onItemHide gets the position the item had.
    const int index = static_cast<int>(position - _itemsList.begin());
    if (position != _itemsList.end()) {
        _itemsList.erase(position);
    }
    Changed();
    // Comes last, so that the release function and the hide callback see a list that no longer
    // holds the item.
    Hide(index, *item);
    return true;
}

bool FlexibleList::UpdateItem(const Engine::Value& oldData, const Engine::Value& newData) {
    const Engine::Ref<FlexibleItem> item = GetFlexibleItem(oldData);
    if (!item) {
        return false;
    }
    // Nil or equal new data means the object itself has changed: its key stays and only the cell
    // is refilled.
    const bool replaces = !newData.IsNil() && !(newData == oldData);
    // The new data already belongs to another item, and taking its key would leave two items for
    // one data object.
    if (replaces && itemsDict.contains(newData)) {
        return false;
    }
    item->dirty = true;
    if (replaces) {
        itemsDict.erase(oldData);
        item->data = newData;
        itemsDict.emplace(newData, item);
    }
    Changed();
    return true;
}

void FlexibleList::UpdateAllItemData() {
    for (const Engine::Ref<FlexibleItem>& item : _itemsList) {
        item->dirty = true;
    }
    contentDirty = true;
}

void FlexibleList::SortItems(const Engine::Delegate<int(Engine::Value, Engine::Value)>& comparison) {
    if (!comparison) {
        return;
    }
    const Engine::Ref<FlexibleList> keepAlive(this);
    const ListWalk walk(*this, _edits);
    // The comparison may edit the list, so a copy is sorted, and it is dropped if the list did not
    // stay intact during the walk.
    std::vector<Engine::Ref<FlexibleItem>> sorted = _itemsList;
    MergeSort(sorted, [&](const Engine::Ref<FlexibleItem>& a, const Engine::Ref<FlexibleItem>& b) {
        return comparison(a->data, b->data) < 0;
    });
    if (!walk.Intact()) {
        return;
    }
    _itemsList = std::move(sorted);
    Changed();
}

void FlexibleList::ClearAll() {
    const Engine::Ref<FlexibleList> keepAlive(this);
    // Moved out before any Hide call, so callbacks find an empty list, and items they add are
    // kept.
    const std::vector<Engine::Ref<FlexibleItem>> items = std::move(_itemsList);
    _itemsList.clear();
    itemsDict.clear();
    Changed();
    for (std::size_t index = 0; index < items.size(); ++index) {
        Hide(static_cast<int>(index), *items[index]);
    }
}

void FlexibleList::ScrollTo(const Engine::Value& data) {
    const Engine::Ref<FlexibleItem> item = data.IsNil() ? nullptr : GetFlexibleItem(data);
    const Engine::Ref<Engine::RectTransform> content = Content();
    const Engine::Ref<Engine::ScrollRect> scroll = scrollView();
    if (!item || !content || !scroll) {
        return;
    }
    const float height = content->GetRect().height;
    if (height == 0) {
        return;
    }
    // With a height of 1000 and an offset of -250 this gives 0.75. In a view of 400 the content
    // then scrolls by 150 of its 600 units, which puts the item's top 100 below the view's top.
    scroll->SetVerticalNormalizedPosition(item->offset / height + 1);
}

void FlexibleList::UpdateContentSize() {
    const Engine::Ref<Engine::RectTransform> content = Content();
    if (!content) {
        return;
    }
    float sum = 0;
    for (const Engine::Ref<FlexibleItem>& item : _itemsList) {
        sum += item->size;
    }
    if (const Engine::Ref<Engine::RectTransform> suffix = _suffix.Lock()) {
        sum += suffix->GetRect().height;
    }
    content->SetSizeDelta({0, sum});
}

void FlexibleList::ScrollToBottom() {
    // Items added since the last layout are not yet part of the content height, so without this
    // the scroll would stop at the old bottom.
    UpdateContentSize();
    if (const Engine::Ref<Engine::ScrollRect> scroll = scrollView()) {
        scroll->SetVerticalNormalizedPosition(0);
    }
}

float FlexibleList::GetListWidth() {
    const Engine::Ref<Engine::RectTransform> view = ViewRect();
    return view ? view->GetRect().width : 0;
}

void FlexibleList::SetSuffix(const Engine::Ref<Engine::RectTransform>& suffix) {
    _suffix = suffix;
    contentDirty = true;
    UpdateVisibility();
    const Engine::Ref<Engine::ScrollRect> scroll = scrollView();
    // Removing the suffix shortens the content, which can leave the scroll past its end. It is set
    // to the bottom, and its velocity is cleared so that it does not drift on.
    if (!suffix && scroll && scroll->VerticalNormalizedPosition() < 0) {
        scroll->SetVerticalNormalizedPosition(0);
        scroll->SetVelocity({});
    }
}

void FlexibleList::Tick() {
    const Engine::Ref<FlexibleList> keepAlive(this);
    UpdateVisibility();
    // Callbacks during the layout may have destroyed the list.
    if (HasBeenDestroyed() || !onOverDrag) {
        return;
    }
    const float position = scrollPosition();
    // One unit of slack at both ends: with a scroll size of 600, positions from -1 to 601 do not
    // count as over-drag.
    if (position < -1 || position > scrollSize() + 1) {
        onOverDrag(position);
    }
}

void FlexibleList::UpdateVisibility() {
    const Engine::Ref<Engine::RectTransform> content = Content();
    const Engine::Ref<Engine::RectTransform> view = ViewRect();
    if (!content || !view) {
        return;
    }
    const float height = content->GetRect().height;
    // The view's edges in the units of item offsets: content moved up by 300 in a view of 400
    // gives top -300 and bottom -700.
    const float top = -content->AnchoredPosition().y;
    const float bottom = top - view->GetRect().height;
    if (!contentDirty && height == contentSize && top == updatedPos1 && bottom == updatedPos2) {
        return;
    }
    const Engine::Ref<FlexibleList> keepAlive(this);
    const int edits = _edits.Count();
    const bool grid = cellCount >= 1;
    // A pass that replaced estimates with exact heights is repeated once. Two passes are the limit
    // for one call, even if the second measures more items.
    if (LayoutPass(top, bottom, grid) && !HasBeenDestroyed()) {
        LayoutPass(top, bottom, grid);
    }
    // Stays dirty if a callback edited the list during the layout, so the next call lays it out
    // again.
    contentDirty = edits != _edits.Count();
    updatedPos1 = top;
    updatedPos2 = bottom;
    // This is the height from before the layout, so if the layout resized the content, the next
    // call sees a difference and runs again.
    contentSize = height;
}

bool FlexibleList::LayoutPass(float viewTop, float viewBottom, bool grid) {
    // Callbacks may change _itemsList during the loop, so the loop walks a copy and skips items
    // that were removed since.
    const std::vector<Engine::Ref<FlexibleItem>> items = _itemsList;
    const int columns = std::max(1, cellCount);
    const float width = GetListWidth();
    // Outside a grid the width is 0, which tells Show to leave the cell's size alone.
    const float cellWidth = grid ? width / static_cast<float>(columns) : 0;
    bool measured = false;
    float top = 0;
    float lastBottom = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (HasBeenDestroyed()) {
            return false;
        }
        const Engine::Ref<FlexibleItem>& item = items[index];
        if (!StillListed(item)) {
            continue;
        }
        const int column = grid ? static_cast<int>(index % static_cast<std::size_t>(columns)) : 0;
        item->offset = top;
        float bottom = top - item->size;
        // With view edges -300 and -700 and extents of 100, an item loses its cell when its top is
        // below -800 or its bottom is above -200.
        if (viewBottom - extents > top || viewTop + extents < bottom) {
            if (item->state == ItemState::Show) {
                Hide(static_cast<int>(index), *item);
            }
        } else if (viewBottom < top && viewTop > bottom) {
            // Exact measuring waits until the item is in view. If an estimate of 50 turns out to
            // be 80, the items below move down by 30.
            if (item->blur) {
                item->size = _provider ? _provider->MeauseItemSize(item->data) : item->size;
                item->blur = false;
                measured = true;
            }
            Show(static_cast<int>(index), *item, cellWidth * static_cast<float>(column), cellWidth);
            // Computed again, because the measuring above may have changed the size.
            bottom = top - item->size;
        } else if (item->component) {
            // In the margin just outside the view the cell is kept but switched off, and the state
            // remains Show, so scrolling back only has to switch it on.
            item->component->sceneObject().SetActive(false);
        }
        lastBottom = bottom;
        // In a grid the next row starts below the last column's cell, so that cell decides the
        // row's height.
        if (!grid || column == columns - 1) {
            top = bottom;
        }
    }
    if (HasBeenDestroyed()) {
        return false;
    }
    PlaceSuffix(lastBottom);
    const Engine::Ref<Engine::RectTransform> content = Content();
    if (!content) {
        return measured;
    }
    const Engine::Ref<Engine::RectTransform> suffix = _suffix.Lock();
    const float suffixHeight = suffix ? suffix->GetRect().height : 0;
    if (grid) {
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
    }
    // The last bottom is zero or negative for sizes of zero or more: -900 with a suffix of 50
    // gives 950. It comes from the last item laid out, so an unfinished grid row counts too.
    content->SetSizeDelta({0, suffixHeight - lastBottom});
    return measured;
}

void FlexibleList::PlaceSuffix(float bottom) {
    const Engine::Ref<Engine::RectTransform> suffix = _suffix.Lock();
    const Engine::Ref<Engine::RectTransform> content = Content();
    if (!suffix || !content) {
        return;
    }
    suffix->SetParent(content, false);
    suffix->SetLocalPosition({0, bottom, 0});
}

void FlexibleList::Show(int index, FlexibleItem& item, float column, float width) {
    // Calls below may remove the item from the list, and this reference keeps it valid until Show
    // returns.
    const Engine::Ref<FlexibleItem> keep(&item);
    const Engine::Ref<Engine::RectTransform> content = Content();
    item.state = ItemState::Show;
    const auto place = [&](Engine::RectTransform& rect) {
        if (width > 0) {
            rect.SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Left, column, width);
            // Insets count downward from the top edge while offsets are negative, hence the minus
            // sign.
            rect.SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Top, -item.offset, item.size);
        }
    };
    if (!item.component) {
        item.component = Alloc(item);
        // The item stays without a cell, and the next layout that finds it in view tries again.
        if (!item.component) {
            return;
        }
        if (_provider) {
            _provider->SetItemData(item.component, item.data);
        }
        // Filling the cell may have removed the item, and Hide then clears its component.
        if (!item.component) {
            return;
        }
        const Engine::Ref<Engine::RectTransform> rect = item.component->GetComponent<Engine::RectTransform>();
        if (rect && content) {
            rect->SetParent(content, false);
            rect->SetLocalPosition({column, item.offset, 0});
            if (width > 0) {
                place(*rect);
            } else {
                rect->SetLocalPosition({0, item.offset, 0});
            }
        }
        // Reported only when an item gets a cell, not when a kept cell is switched on again.
        onItemShow(index, item.data);
        return;
    }
    if (const Engine::Ref<Engine::RectTransform> rect =
            item.component->GetComponent<Engine::RectTransform>()) {
        if (width > 0) {
            place(*rect);
        } else {
            rect->SetLocalPosition({column, item.offset, 0});
        }
    }
    if (item.dirty) {
        // Cleared before the fill, so that a refresh requested during the fill is not lost.
        item.dirty = false;
        if (_provider) {
            _provider->SetItemData(item.component, item.data);
        }
    }
    if (item.component) {
        item.component->sceneObject().SetActive(true);
    }
}

void FlexibleList::Hide(int index, FlexibleItem& item) {
    if (item.state != ItemState::Show) {
        return;
    }
    const Engine::Ref<FlexibleItem> keep(&item);
    // Set before the release, so that a nested call for the same item returns at the check above
    // and does not release the cell twice.
    item.state = ItemState::Hide;
    Release(item);
    item.component = nullptr;
    onItemHide(index, item.data);
}

// The source is chosen in order: allocFunc, which is called even without a template, then the
// pool, then a plain clone. The last two need a template.
Engine::Ref<Engine::Component> FlexibleList::Alloc(const FlexibleItem& item) {
    const Engine::Ref<Engine::Component> prefab = _provider ? _provider->GetItemPrefab(item.data) : nullptr;
    Engine::Ref<Engine::Component> cell;
    if (allocFunc) {
        cell = allocFunc(item.data, prefab);
    } else if (const Engine::Ref<ZqLua::GameObjectPoolManager> cells = pool.Lock()) {
        cell = prefab ? cells->GetObject(prefab) : nullptr;
    } else if (prefab) {
        cell = Engine::Clone(*prefab);
    }
    if (!cell) {
        return nullptr;
    }
    if (const Engine::Ref<Engine::RectTransform> rect = cell->GetComponent<Engine::RectTransform>()) {
        // Takes the full list width and keeps the cell's own height. In a grid, Show later
        // replaces both.
        rect->SetSizeDelta({GetListWidth(), rect->SizeDelta().y});
    }
    cell->sceneObject().SetActive(true);
    return cell;
}

// Checks in the same order as Alloc, so a cell goes back the way it came as long as releaseFunc is
// set whenever allocFunc is, and the pool does not change while cells are out.
void FlexibleList::Release(const FlexibleItem& item) {
    const Engine::Ref<Engine::Component> cell = item.component;
    if (!cell) {
        return;
    }
    if (releaseFunc) {
        releaseFunc(item.data, cell);
    } else if (const Engine::Ref<ZqLua::GameObjectPoolManager> cells = pool.Lock()) {
        cells->ReleaseObject(Engine::Ref<Engine::SceneObject>(&cell->sceneObject()));
    } else {
        Engine::Destroy(Engine::Ref<Engine::SceneObject>(&cell->sceneObject()));
    }
}

void FlexibleList::OnEndDrag(Engine::PointerEventData&) {
    if (_onEndDrag) {
        _onEndDrag();
    }
}

void FlexibleList::OnTeardown() {
    // The provider and the delegates may hold references back to this list, so they are dropped
    // here to break such cycles.
    _provider = nullptr;
    onItemShow.Clear();
    onItemHide.Clear();
    onOverDrag.Clear();
    _onEndDrag = {};
    allocFunc = {};
    releaseFunc = {};
    ScriptBehaviour::OnTeardown();
}

} // namespace ZqFrame
