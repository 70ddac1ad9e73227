/*
 * Keeps an ordered list of weak references to scene objects beside the grid that displays them,
 * and sizes and scrolls the grid's content by arithmetic on its cells. The content, viewport and
 * scroll view are looked up once and cached; Grid and ContentRect read only that cache, so the
 * sizing methods and Tick do nothing until the content has been found. Moving an item to another
 * parent can run script handlers that edit this same list. Edits are therefore recorded in _edits,
 * and a ListWalk opened around such a move tells whether the list is still the one the caller was
 * working on.
 */
#include "ui/lists/list.h"

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "scene/engine_object.h"
#include "ui/base/game_object_list.h"
#include "ui/base/zq_ui_behaviour.h"
#include "ui/lists/list_item_behaviour.h"

#include <algorithm>

namespace ZqFrame::Item {

namespace {

/// Added to the content's size, so the last row is never flush with the edge.
constexpr float SizeAllowance = 10;
/// Keeps a width that fits a whole number of cells from rounding down to one less.
constexpr float FitTolerance = 0.001f;

/// The rows that hold that many items, rounded up, for any number of columns.
int RowsOf(int count, int columns) {
    // Seven items in 3 columns give 2 full rows and a remainder, so 3; six give 2 and none give 0.
    // The columns must not be zero, and both callers pass at least 1. Testing the remainder avoids
    // a sum that could overflow.
    return count / columns + (count % columns != 0 ? 1 : 0);
}

} // namespace

Engine::Ref<Engine::SceneObject> List::Content() {
    if (const Engine::Ref<Engine::SceneObject> content = _content.Lock()) {
        return content;
    }
    const Engine::Ref<GameObjectList> objects = GetComponent<GameObjectList>();
    if (!objects || objects->GameObjectLst.empty()) {
        throw Engine::RangeError("List :: Content : the object list has no entry");
    }
    _content = objects->GameObjectLst.front();
    return _content.Lock();
}

Engine::Ref<Engine::SceneObject> List::ViewPort() {
    if (const Engine::Ref<Engine::SceneObject> viewPort = _viewPort.Lock()) {
        return viewPort;
    }
    _viewPort = ZqUIBehaviour::GetChild(Engine::Ref<Engine::Transform>(&transform()), "Viewport");
    return _viewPort.Lock();
}

Engine::Ref<Engine::ScrollRect> List::scrollView() {
    if (const Engine::Ref<Engine::ScrollRect> scroll = _scrollView.Lock()) {
        return scroll;
    }
    _scrollView = GetComponent<Engine::ScrollRect>();
    return _scrollView.Lock();
}

void List::CompleteParts() {
    // Unlike Content, a missing or empty object list is no error here: the content stays unset and
    // the callers test for it.
    if (!_content.Lock()) {
        const Engine::Ref<GameObjectList> objects = GetComponent<GameObjectList>();
        if (objects && !objects->GameObjectLst.empty()) {
            _content = objects->GameObjectLst.front();
        }
    }
    const Engine::Ref<Engine::ScrollRect> scroll = scrollView();
    // Takes the viewport from the scroll view, where ViewPort looks for a child by name. Whichever
    // runs first fills the shared cache.
    if (!_viewPort.Lock() && scroll && scroll->Viewport()) {
        _viewPort = Engine::Ref<Engine::SceneObject>(&scroll->Viewport()->sceneObject());
    }
}

Engine::Ref<Engine::GridLayoutGroup> List::Grid() const {
    const Engine::Ref<Engine::SceneObject> content = _content.Lock();
    return content ? content->GetComponent<Engine::GridLayoutGroup>() : nullptr;
}

Engine::Ref<Engine::RectTransform> List::ContentRect() const {
    const Engine::Ref<Engine::SceneObject> content = _content.Lock();
    return content ? content->GetComponent<Engine::RectTransform>() : nullptr;
}

bool List::IsListed(const Engine::SceneObject& item) const {
    return std::ranges::any_of(_listItemGroup, [&](const Engine::Weak<Engine::SceneObject>& entry) {
        return entry.StoredObject() == &item;
    });
}

bool List::Adopt(Engine::SceneObject& item, const Engine::Ref<Engine::SceneObject>& content) {
    // Callers record their own edit before they come here, so only changes made by handlers during
    // the move break this walk.
    const ListWalk walk(*this, _edits);
    const Engine::Ref<Engine::SceneObject> kept(&item);
    item.transform().SetParent(Engine::Ref<Engine::Transform>(&content->transform()), false);
    // The item is tested apart from the list, since a handler may destroy it without editing the
    // list.
    if (!walk.Intact() || !kept) {
        return false;
    }
    if (const Engine::Ref<ListItemBehaviour> cell = item.GetComponent<ListItemBehaviour>()) {
        cell->SetScrollView(scrollView());
    }
    return true;
}

void List::SetList(const std::vector<Engine::Ref<Engine::SceneObject>>& items, bool vertical,
                   bool autoDestroy) {
    // Handlers run by the moves below may destroy this list; the reference keeps its members
    // readable until the method returns.
    const Engine::Ref<List> keepAlive(this);
    CompleteParts();
    _isVertical = vertical;
    // Recorded before the walk opens, so that walks already under way further up the stack stop
    // while this one starts intact.
    _edits.Changed();
    const ListWalk walk(*this, _edits);
    // The old items move to a local list, so a handler that edits _listItemGroup cannot disturb
    // the loop over them.
    const std::vector<Engine::Weak<Engine::SceneObject>> old = std::move(_listItemGroup);
    _listItemGroup.clear();
    for (const Engine::Weak<Engine::SceneObject>& weak : old) {
        const Engine::Ref<Engine::SceneObject> item = weak.Lock();
        if (!item) {
            continue;
        }
        item->transform().SetParent(nullptr, false);
        // When a handler edited the list during the detach, its edit stands and the items of this
        // call are not installed.
        if (!walk.Intact()) {
            return;
        }
        // This is still the flag given with the old list; the new one is stored only after the
        // loop.
        if (_isAutoDestroy) {
            Engine::Destroy(item);
        }
    }
    _listItemGroup.assign(items.begin(), items.end());
    _isAutoDestroy = autoDestroy;
    // Without a content object the new items are listed but neither parented nor sized.
    const Engine::Ref<Engine::SceneObject> content = _content.Lock();
    if (!content) {
        return;
    }
    // A handler may take items out, or set another list: each item is looked for again before it is taken.
    for (const Engine::Ref<Engine::SceneObject>& item : items) {
        if (HasBeenDestroyed()) {
            return;
        }
        if (item && IsListed(*item)) {
            // The result can be ignored, because the next turn tests the list and its item afresh.
            Adopt(*item, content);
        }
    }
    if (!HasBeenDestroyed()) {
        ResetListSize();
    }
}

void List::SetListByLua(const Engine::Ref<Engine::LuaTable>& table, bool vertical, bool autoDestroy) {
    // All elements are converted before the list is touched, so a wrong one throws and leaves the
    // list as it was. A null table yields no items and so empties the list.
    std::vector<Engine::Ref<Engine::SceneObject>> items;
    for (const Engine::Value& value : table ? table->ToArray() : std::vector<Engine::Value>()) {
        const Engine::Ref<Engine::SceneObject> item = value.AsObject<Engine::SceneObject>();
        if (!item) {
            throw Engine::InvalidCastError("List :: SetListByLua : an element is not a scene object");
        }
        items.push_back(item);
    }
    SetList(items, vertical, autoDestroy);
}

void List::AddItemBasedIndex(const Engine::Ref<Engine::SceneObject>& item, int index) {
    const Engine::Ref<List> keepAlive(this);
    CompleteParts();
    if (!item) {
        return;
    }
    // The upper bound is the count itself, which means append: in a list of 3, index 9 becomes 3
    // and -2 becomes 0.
    index = std::clamp(index, 0, GetListItemCount());
    _listItemGroup.insert(_listItemGroup.begin() + index, item);
    _edits.Changed();
    const Engine::Ref<Engine::SceneObject> content = _content.Lock();
    if (!content || !Adopt(*item, content)) {
        return;
    }
    // The index still holds, as Adopt has just confirmed that no handler edited the list since the
    // insertion. Sibling order matches list order only while the content has no other children.
    item->transform().SetSiblingIndex(index);
    ResetListSize();
}

void List::RemoveListItem(const Engine::Ref<Engine::SceneObject>& item) {
    const auto found =
        std::find_if(_listItemGroup.begin(), _listItemGroup.end(),
                     [&](const Engine::Weak<Engine::SceneObject>& entry) { return entry == item; });
    if (found == _listItemGroup.end()) {
        return;
    }
    _listItemGroup.erase(found);
    _edits.Changed();
    ResetListSize();
}

void List::ResetItemIndex(const Engine::Ref<Engine::SceneObject>& item, int index) {
    CompleteParts();
    if (!item) {
        return;
    }
    // An item that is not in the list yet is taken in at the index, as one that is moves there.
    const auto found =
        std::find_if(_listItemGroup.begin(), _listItemGroup.end(),
                     [&](const Engine::Weak<Engine::SceneObject>& entry) { return entry == item; });
    if (found != _listItemGroup.end()) {
        _listItemGroup.erase(found);
    }
    // Clamped after the erase, against the shortened list: moving the first of 4 items to index 9
    // leaves 3 entries and gives 3, the last place.
    index = std::clamp(index, 0, GetListItemCount());
    _listItemGroup.insert(_listItemGroup.begin() + index, item);
    _edits.Changed();
    item->transform().SetSiblingIndex(index);
}

void List::Clear(bool destroyObjects) {
    // The list is emptied and the edit recorded before anything is destroyed, so code that runs
    // during the destruction finds an empty list. Only the argument decides here; _isAutoDestroy
    // is not consulted.
    const std::vector<Engine::Weak<Engine::SceneObject>> items = std::move(_listItemGroup);
    _listItemGroup.clear();
    _edits.Changed();
    if (!destroyObjects) {
        return;
    }
    for (const Engine::Weak<Engine::SceneObject>& item : items) {
        Engine::Destroy(item.Lock());
    }
}

void List::ResetListSize() {
    const Engine::Ref<Engine::GridLayoutGroup> grid = Grid();
    const Engine::Ref<Engine::RectTransform> content = ContentRect();
    if (!grid || !content) {
        return;
    }
    const Engine::Vector2 cell = grid->CellSize();
    const Engine::Vector2 spacing = grid->Spacing();
    Engine::Vector2 size = content->SizeDelta();
    if (_isVertical) {
        const int rows = GetRows();
        // The first row has no gap before it. With cells 100 high, a gap of 10, 3 rows and a top
        // padding of 5, the height is 100 + 110 * 2 + 5 + 10 = 335. The width is left alone.
        size.y = cell.y + (cell.y + spacing.y) * static_cast<float>(rows - 1) +
                 static_cast<float>(grid->Padding().top) + SizeAllowance;
    } else {
        // A horizontal list is measured as a single row, so each item adds one column.
        const int count = GetListItemCount();
        size.x = cell.x + (cell.x + spacing.x) * static_cast<float>(count - 1) +
                 static_cast<float>(grid->Padding().left) + SizeAllowance;
    }
    content->SetSizeDelta(size);
}

int List::GetRows() {
    const Engine::Ref<Engine::GridLayoutGroup> grid = Grid();
    const Engine::Ref<Engine::RectTransform> content = ContentRect();
    if (!grid || !content) {
        return 0;
    }
    const float step = grid->CellSize().x + grid->Spacing().x;
    // One gap is added because the last column has none after it. For a width of 320, no padding,
    // cells of 100 and gaps of 10, the room is 330.001 and the step 110, which gives 3 columns; 7
    // items then need 3 rows.
    const float room = content->GetRect().width - static_cast<float>(grid->Padding().Horizontal()) +
                       grid->Spacing().x + FitTolerance;
    // A step of zero or less cannot be divided by and counts as one column. A content narrower
    // than a cell also gets one.
    const int columns = step > 0 ? std::max(1, Engine::FloorToInt(room / step)) : 1;
    return RowsOf(GetListItemCount(), columns);
}

int List::GetLines() {
    const Engine::Ref<Engine::GridLayoutGroup> grid = Grid();
    const Engine::Ref<Engine::RectTransform> content = ContentRect();
    if (!grid || !content) {
        return 0;
    }
    const float step = grid->CellSize().y + grid->Spacing().y;
    const float room = content->GetRect().height - static_cast<float>(grid->Padding().Vertical()) +
                       grid->Spacing().y + FitTolerance;
    // The same sum as in GetRows, turned by a quarter: this is how many cells fit down the height,
    // and the result is the number of columns needed. With 2 cells fitting, 5 items give 3.
    const int lines = step > 0 ? std::max(1, Engine::FloorToInt(room / step)) : 1;
    return RowsOf(GetListItemCount(), lines);
}

Engine::Ref<Engine::SceneObject> List::GetListItemByIndex(int index) const {
    if (index < 0 || index >= GetListItemCount()) {
        throw Engine::RangeError("List :: GetListItemByIndex : the index is outside the list");
    }
    return _listItemGroup[static_cast<std::size_t>(index)].Lock();
}

void List::ScrollItemToViewPort(int index) {
    CompleteParts();
    const Engine::Ref<Engine::GridLayoutGroup> grid = Grid();
    const Engine::Ref<Engine::RectTransform> content = ContentRect();
    const Engine::Ref<Engine::SceneObject> viewPort = _viewPort.Lock();
    const Engine::Ref<Engine::RectTransform> view =
        viewPort ? viewPort->GetComponent<Engine::RectTransform>() : nullptr;
    if (!grid || !content || !view) {
        return;
    }
    const Engine::Vector2 cell = grid->CellSize();
    const Engine::Vector2 spacing = grid->Spacing();
    const float step = _isVertical ? cell.y + spacing.y : cell.x + spacing.x;
    // The index counts rows, or columns in a horizontal list, and anything below zero means the
    // start. The grid's leading padding is not part of the distance.
    const float edge = index <= 0 ? 0 : static_cast<float>(index) * step;
    const Engine::Vector2 size = content->SizeDelta();
    const Engine::Rect viewRect = view->GetRect();
    Engine::Vector3 position = content->LocalPosition();
    if (_isVertical) {
        const float room = size.y - viewRect.height;
        // The offset stops where the content's end meets the view's end. With a step of 110, index
        // 4 lies at 440, but a content of 1000 in a view of 600 leaves room for 400, so 400 is
        // used. Content shorter than the view stays at 0.
        position.y = room < 0 ? 0 : std::min(edge, room);
    } else {
        const float room = size.x - viewRect.width;
        // Negated because the content moves left to show later columns, while it moves up to show
        // later rows.
        position.x = -(room < 0 ? 0 : std::min(edge, room));
    }
    content->SetLocalPosition(position);
}

void List::AskForBatch(int first) {
    if (LoadHeadCallBack) {
        LoadHeadCallBack(first);
    }
}

void List::InitLoadHead() {
    const Engine::Ref<List> keepAlive(this);
    AskForBatch(0);
    // The buffer size is read after the first callback returns, so a value set there is used.
    // Neither request counts towards loadedBufferSize.
    AskForBatch(_bufferSize);
}

void List::Tick() {
    if (!IsLoadedHead) {
        return;
    }
    const Engine::Ref<Engine::GridLayoutGroup> grid = Grid();
    const Engine::Ref<Engine::RectTransform> content = ContentRect();
    if (!grid || !content) {
        return;
    }
    const float row = grid->CellSize().y + grid->Spacing().y;
    // Script-set sizes may be anything: the batch arithmetic wraps instead of overflowing.
    const int loaded = Engine::WrapMultiply(_bufferSize, loadedBufferSize);
    // With a buffer size of 10, 2 batches loaded and rows of 110, the next request waits for a
    // scroll of 2200. With none loaded the threshold is 0, so content at rest already asks.
    if (content->AnchoredPosition().y < row * static_cast<float>(loaded)) {
        return;
    }
    const Engine::Ref<List> keepAlive(this);
    const int first = Engine::WrapAdd(_initialItemNum, loaded);
    // Counted before the callback runs, so a callback that throws does not get the same batch
    // again, and one that sets the count is not overwritten. At most one batch is asked for in a
    // tick.
    loadedBufferSize = Engine::WrapAdd(loadedBufferSize, 1);
    AskForBatch(first);
}

void List::SetGridLayout(bool enabled) {
    if (const Engine::Ref<Engine::GridLayoutGroup> grid = Grid()) {
        grid->SetEnabled(enabled);
    }
}

void List::SetScroll(bool enabled) {
    // Uses the cached scroll view without looking it up, so the call has no effect until
    // scrollView or CompleteParts has found it.
    if (const Engine::Ref<Engine::ScrollRect> scroll = _scrollView.Lock()) {
        scroll->SetEnabled(enabled);
    }
}

} // namespace ZqFrame::Item
