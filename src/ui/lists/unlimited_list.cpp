/*
 * Keeps a window of live items over a longer data list by measuring sizes, taking instances from a
 * pool and giving them back. `Init` must succeed first, then `SetItemDataList` measures the data,
 * and `SetScrollPosition` rebuilds the whole window, while `Tick` moves its two ends by small
 * steps. `_shown` is ordered by data index, and `_min_show_index` and `_max_show_index` follow its
 * ends. Size functions and item hooks may change the list in the middle of a loop, so rebuilds are
 * noted in `_edits` and each `ListWalk` is asked whether it is still intact before work goes on.
 */
#include "ui/lists/unlimited_list.h"

#include "scene/engine_object.h"

#include <algorithm>

namespace ZqFrame {

bool UnlimitedList::Init(const Engine::Ref<Engine::SceneObject>& temp, float spacing,
                         const ItemSizeFunc& getItemSize) {
    const auto cacheRoot = Engine::New<Engine::SceneObject>("cache_root", transform());
    _cacheRoot = cacheRoot;
    const Engine::Ref<Engine::ScrollRect> scroll = GetComponent<Engine::ScrollRect>();
    const Engine::Ref<Engine::RectTransform> content = scroll ? scroll->Content() : nullptr;
    _content = content;
    Engine::Ref<Engine::RectTransform> viewport = scroll ? scroll->Viewport() : nullptr;
    if (!viewport) {
        viewport = GetComponent<Engine::RectTransform>();
    }
    const bool vertical = _direction == Direction::Vertical;
    // Turns a distance from the list's start into an anchored coordinate: an item 170 along lies
    // at y -170 in a vertical list and at x 170 in a horizontal one. The content moves the
    // opposite way when scrolled forward.
    _factor = vertical ? -1 : 1;
    if (viewport) {
        _viewSize = vertical ? viewport->GetRect().height : viewport->GetRect().width;
    }
    // Needs `_content` and `_direction` to be set already. `SetItemDataList` returns here when
    // asked to reset the position.
    _original_content_pos = ContentPositon();
    _itemTemp = temp;
    // The template itself stays hidden; `Take` switches on the instances that the pool hands out.
    if (temp) {
        temp->SetActive(false);
    }
    _spacing = spacing;
    if (!temp || !temp->GetComponent<UnlimitedItem>()) {
        return false;
    }
    if (const Engine::Ref<Engine::RectTransform> rect = temp->GetComponent<Engine::RectTransform>()) {
        // Kept so that `Take` can undo whatever size and place a pooled instance had in its last
        // use.
        _tempOffsetMin = rect->OffsetMin();
        _tempOffsetMax = rect->OffsetMax();
    }
    _getItemSizeFun = getItemSize;
    _itemObjPool->Init(cacheRoot, temp);
    return true;
}

Engine::Ref<Engine::SceneObject> UnlimitedList::ContentGo() const {
    const Engine::Ref<Engine::RectTransform> content = _content.Lock();
    return content ? Engine::Ref<Engine::SceneObject>(&content->sceneObject()) : nullptr;
}

float UnlimitedList::ContentPositon() const {
    const Engine::Ref<Engine::RectTransform> content = _content.Lock();
    if (!content) {
        return 0;
    }
    const Engine::Vector2 position = content->AnchoredPosition();
    return _direction == Direction::Vertical ? position.y : position.x;
}

void UnlimitedList::SetContentPositon(float position) {
    const Engine::Ref<Engine::RectTransform> content = _content.Lock();
    if (!content) {
        return;
    }
    Engine::Vector2 anchored = content->AnchoredPosition();
    (_direction == Direction::Vertical ? anchored.y : anchored.x) = position;
    content->SetAnchoredPosition(anchored);
}

Engine::Vector3 UnlimitedList::TemplatePosition() const {
    const Engine::Ref<Engine::RectTransform> rect =
        _itemTemp ? _itemTemp->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->AnchoredPosition3D() : Engine::Vector3();
}

// Runs the caller's function, which may change this list, so callers that go on using list state
// check their walk afterwards. Without a function every item measures 0 and the content is as long
// as its gaps.
float UnlimitedList::SizeOf(const Engine::Value& data) const {
    return _getItemSizeFun ? _getItemSizeFun(data) : 0;
}

// Replaces the data, measures all of it and resizes the content. With `fillContent` false no items
// are made here; the next `Tick` finds `_shown` empty and builds them at the current position.
void UnlimitedList::SetItemDataList(std::vector<Engine::Value> data, bool resetPosition, bool fillContent) {
    // Holds the list while size functions and item hooks run, since they could drop the last other
    // reference.
    const Engine::Ref<UnlimitedList> keepAlive(this);
    ClearAll();
    _dataList = std::move(data);
    // Starts after `ClearAll`, which notes a change of its own and would otherwise count as an
    // interruption.
    const ListWalk walk(*this, _edits);
    float total = 0;
    for (std::size_t index = 0; index < _dataList.size(); ++index) {
        total += SizeOf(_dataList[index]);
        if (!walk.Intact()) {
            return;
        }
    }
    // Gaps lie only between items: sizes 100, 50 and 80 with a spacing of 10 give 230 + 20 = 250.
    // An empty list gives 0.
    if (_dataList.size() > 1) {
        total += static_cast<float>(_dataList.size() - 1) * _spacing;
    }
    // Must be set before the scroll call, which limits the position by the content size.
    _contentSize = total;
    if (fillContent) {
        SetScrollPosition(resetPosition ? _original_content_pos : ContentPositon());
    }
    if (const Engine::Ref<Engine::RectTransform> content = _content.Lock()) {
        Engine::Vector2 size = content->SizeDelta();
        (_direction == Direction::Vertical ? size.y : size.x) = _contentSize;
        content->SetSizeDelta(size);
    }
}

// Prepares a pooled instance for one data index but neither places it nor adds it to `_shown`; the
// caller does both. On each failure after an instance was obtained with the content present, the
// instance goes back to the pool.
Engine::Ref<UnlimitedItem> UnlimitedList::Take(int index) {
    const ListWalk walk(*this, _edits);
    const Engine::Ref<Engine::SceneObject> instance = _itemObjPool->Get();
    const Engine::Ref<Engine::RectTransform> content = _content.Lock();
    if (!instance || !content) {
        return nullptr;
    }
    const auto giveBack = [&]() -> Engine::Ref<UnlimitedItem> {
        if (instance) {
            _itemObjPool->Recycle(instance);
        }
        return nullptr;
    };
    if (!walk.Switch(*instance, true)) {
        return giveBack();
    }
    instance->transform().SetParent(content, false);
    // Activation and reparenting can run handlers that rebuild the list or destroy the instance,
    // so both are tested again before it is used.
    if (!walk.Intact() || !instance) {
        return giveBack();
    }
    if (_itemTemp) {
        instance->transform().SetLocalScale(_itemTemp->transform().LocalScale());
    }
    if (const Engine::Ref<Engine::RectTransform> rect = instance->GetComponent<Engine::RectTransform>()) {
        // The template's offsets go in before `item->Init`, which then writes the size along the
        // axis. In the other order they would overwrite that size.
        rect->SetOffsetMax(_tempOffsetMax);
        rect->SetOffsetMin(_tempOffsetMin);
    }
    const Engine::Ref<UnlimitedItem> item = instance->GetComponent<UnlimitedItem>();
    if (!item || index < 0 || index >= static_cast<int>(_dataList.size())) {
        return giveBack();
    }
    item->Init(index, _dataList[static_cast<std::size_t>(index)], this);
    if (!walk.Intact() || !item) {
        return giveBack();
    }
    return item;
}

void UnlimitedList::Pool(const Engine::Ref<UnlimitedItem>& item) {
    if (item) {
        _itemObjPool->Recycle(Engine::Ref<Engine::SceneObject>(&item->sceneObject()));
    }
}

void UnlimitedList::PoolAll() {
    // The set is emptied before anything is recycled, so code that runs during recycling sees no
    // shown items and cannot disturb this loop. The explicit clear is needed because a moved-from
    // deque has no promised content.
    const std::deque<Engine::Ref<UnlimitedItem>> shown = std::move(_shown);
    _shown.clear();
    for (const Engine::Ref<UnlimitedItem>& item : shown) {
        Pool(item);
    }
}

void UnlimitedList::SetScrollPosition(float position) {
    const Engine::Ref<UnlimitedList> keepAlive(this);
    // Noted before the walk below is made: outer walks learn that the window is being rebuilt,
    // while this one starts from the new state.
    _edits.Changed();
    const ListWalk walk(*this, _edits);
    // Zero when the content fits in the view, which also keeps the lower bound of `std::clamp`
    // from passing the upper one. With content 250 and view 120 the range is 130: vertical
    // positions run from 0 to 130, horizontal ones from -130 to 0.
    const float range = std::max(_contentSize - _viewSize, 0.0f);
    SetContentPositon(_direction == Direction::Vertical ? std::clamp(position, 0.0f, range)
                                                        : std::clamp(position, -range, 0.0f));
    PoolAll();
    // Distance from the list's start to the view's start, the same for both axes: y 130 and x -130
    // both give 130.
    const float viewStart = -ContentPositon() * static_cast<float>(_factor);
    float start = 0;
    for (std::size_t index = 0; walk.Intact() && index < _dataList.size(); ++index) {
        // Items are laid out in order, so the first one starting past the view's end finishes the
        // search and the rest are not measured.
        if (start > viewStart + _viewSize) {
            break;
        }
        const float size = SizeOf(_dataList[index]);
        if (!walk.Intact()) {
            return;
        }
        // With sizes 100, 50 and 80, spacing 10 and the view from 130 to 250, item 0 ends at 100
        // and is skipped. Item 1 spans 110 to 160 and item 2 spans 170 to 250, so both are shown,
        // at y -110 and -170 in a vertical list.
        if (start + size > viewStart) {
            const Engine::Ref<UnlimitedItem> item = Take(static_cast<int>(index));
            if (!walk.Intact()) {
                return;
            }
            if (item) {
                _shown.push_back(item);
                item->SetPosition(static_cast<float>(_factor) * start);
            }
        }
        start += size + _spacing;
    }
    if (!walk.Intact()) {
        return;
    }
    _min_show_index = _shown.empty() ? 0 : _shown.front()->Index;
    _max_show_index = _shown.empty() ? 0 : _shown.back()->Index;
    _prePosition = ContentPositon();
}

void UnlimitedList::GoTail() {
    // The sign is opposite to the items' own: content 250 and view 120 give 130 for a vertical
    // list and -130 for a horizontal one.
    SetScrollPosition(-static_cast<float>(_factor) * std::max(_contentSize - _viewSize, 0.0f));
}

void UnlimitedList::ResetSize() {
    const Engine::Ref<Engine::ScrollRect> scroll = GetComponent<Engine::ScrollRect>();
    Engine::Ref<Engine::RectTransform> viewport = scroll ? scroll->Viewport() : nullptr;
    if (!viewport) {
        viewport = GetComponent<Engine::RectTransform>();
    }
    if (viewport) {
        _viewSize =
            _direction == Direction::Vertical ? viewport->GetRect().height : viewport->GetRect().width;
    }
    // The current position becomes the one that a reset returns to, so the rebuild below stays in
    // place, limited to the new range.
    _original_content_pos = ContentPositon();
    // A copy is needed because `SetItemDataList` clears `_dataList` before it stores what it was
    // given.
    std::vector<Engine::Value> data = _dataList;
    SetItemDataList(std::move(data), true, true);
}

void UnlimitedList::ClearAll() {
    const Engine::Ref<UnlimitedList> keepAlive(this);
    _edits.Changed();
    _dataList.clear();
    _min_show_index = 0;
    _max_show_index = 0;
    _travel = Travel::None;
    for (const Engine::Ref<UnlimitedItem>& item : _shown) {
        if (item) {
            item->Clear();
        }
    }
    PoolAll();
}

void UnlimitedList::UpdateShow() {
    // Works on a copy, so an `UpdateUI` that rebuilds the list does not break the loop; items
    // destroyed meanwhile test as null.
    const std::vector<Engine::Ref<UnlimitedItem>> shown = _showItemList();
    for (const Engine::Ref<UnlimitedItem>& item : shown) {
        if (item) {
            item->UpdateUI();
        }
    }
}

Engine::Ref<UnlimitedItem> UnlimitedList::GetLastItem() const {
    return _shown.empty() ? nullptr : _shown.back();
}

void UnlimitedList::Tick() {
    if (_dataList.empty()) {
        return;
    }
    const Engine::Ref<UnlimitedList> keepAlive(this);
    const float position = ContentPositon();
    // A handler may have destroyed a shown item: the shown set is then made again from the position.
    if (_shown.empty() ||
        std::ranges::any_of(_shown, [](const Engine::Ref<UnlimitedItem>& item) { return !item; })) {
        SetScrollPosition(position);
        return;
    }
    const float factor = static_cast<float>(_factor);
    // Multiplying by the factor makes forward mean a falling value on both axes: y going from 10
    // to 30 becomes -10 to -30, and x going from -10 to -30 stays as it is.
    if (position * factor < _prePosition * factor) {
        _travel = Travel::Forward;
    } else if (position * factor > _prePosition * factor) {
        _travel = Travel::Backward;
    }
    // After a fling the content rests before the shown set has caught up, so an unmoved frame goes on in
    // the way it last moved; each step checks that it is due.
    if (_travel == Travel::Forward) {
        StepForward(position);
    } else if (_travel == Travel::Backward) {
        StepBackward(position);
    }
    _prePosition = position;
}

// Drops the first item once it has wholly passed the view's start, then adds one after the tail if
// there is room. `Tick` calls it only with a non-empty set of live items.
void UnlimitedList::StepForward(float position) {
    const float factor = static_cast<float>(_factor);
    const ListWalk walk(*this, _edits);
    const Engine::Ref<UnlimitedItem> first = _shown.front();
    // The item's start edge measured from the view's start. At y 130 an item placed at 0 with size
    // 100 gives -130, and -130 + 100 is below 0, so it has passed.
    const float firstEnd = (position + first->Position()) * factor;
    const bool passed = SizeOf(*first) + firstEnd < 0;
    if (!walk.Intact() || !first) {
        return;
    }
    if (passed) {
        _shown.pop_front();
        ++_min_show_index;
        first->Clear();
        Pool(first);
    }
    const int last = static_cast<int>(_dataList.size()) - 1;
    // If the only shown item was dropped, the next `Tick` rebuilds the window from the position.
    if (!walk.Intact() || _shown.empty() || !_shown.back() || _max_show_index >= last) {
        return;
    }
    const Engine::Ref<UnlimitedItem> tail = _shown.back();
    const float tailPosition = tail->Position();
    const float tailSize = SizeOf(*tail);
    // Room is left when the tail ends before the view does: at y 130, a tail at -110 with size 50
    // ends at 30 in a view of 120. With spacing 10 the next item goes to -110 - 60 = -170.
    if (!walk.Intact() || !(_viewSize > tailSize + (position + tailPosition) * factor)) {
        return;
    }
    // The index moves only after an instance was obtained, so a failed attempt leaves the ends
    // unchanged and a later frame can try again.
    const Engine::Ref<UnlimitedItem> added = Take(_max_show_index + 1);
    if (!added || !walk.Intact()) {
        return;
    }
    ++_max_show_index;
    added->SetPosition(tailPosition + (tailSize + _spacing) * factor);
    _shown.push_back(added);
}

// The mirror of `StepForward`: drops the last item when it starts past the view's end, then adds
// one before the head if the head starts inside the view.
void UnlimitedList::StepBackward(float position) {
    const float factor = static_cast<float>(_factor);
    const ListWalk walk(*this, _edits);
    const Engine::Ref<UnlimitedItem> last = _shown.back();
    if (_viewSize < (position + last->Position()) * factor) {
        _shown.pop_back();
        --_max_show_index;
        last->Clear();
        Pool(last);
    }
    if (!walk.Intact() || _shown.empty() || !_shown.front() || _min_show_index <= 0) {
        return;
    }
    const float headPosition = _shown.front()->Position();
    if (!((position + headPosition) * factor > 0)) {
        return;
    }
    const Engine::Ref<UnlimitedItem> added = Take(_min_show_index - 1);
    if (!added || !walk.Intact()) {
        return;
    }
    // The new item's own size is needed, since it is placed by its start edge: before a head at y
    // -110, size 100 and spacing 10 put it at 0.
    const float size = SizeOf(added->_baseItemData);
    if (!walk.Intact()) {
        // The item is not in `_shown` yet, so no rebuild could have pooled it; it is given back
        // here.
        Pool(added);
        return;
    }
    --_min_show_index;
    added->SetPosition(headPosition - (size + _spacing) * factor);
    _shown.push_front(added);
}

} // namespace ZqFrame
