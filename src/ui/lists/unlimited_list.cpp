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
    _factor = vertical ? -1 : 1;
    if (viewport) {
        _viewSize = vertical ? viewport->GetRect().height : viewport->GetRect().width;
    }
    _original_content_pos = ContentPositon();
    _itemTemp = temp;
    if (temp) {
        temp->SetActive(false);
    }
    _spacing = spacing;
    if (!temp || !temp->GetComponent<UnlimitedItem>()) {
        return false;
    }
    if (const Engine::Ref<Engine::RectTransform> rect = temp->GetComponent<Engine::RectTransform>()) {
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

float UnlimitedList::SizeOf(const Engine::Value& data) const {
    return _getItemSizeFun ? _getItemSizeFun(data) : 0;
}

void UnlimitedList::SetItemDataList(std::vector<Engine::Value> data, bool resetPosition, bool fillContent) {
    const Engine::Ref<UnlimitedList> keepAlive(this);
    ClearAll();
    _dataList = std::move(data);
    const int generation = _generation;
    float total = 0;
    for (const Engine::Value& item : _dataList) {
        total += SizeOf(item);
        if (generation != _generation) {
            return;
        }
    }
    if (_dataList.size() > 1) {
        total += static_cast<float>(_dataList.size() - 1) * _spacing;
    }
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

Engine::Ref<UnlimitedItem> UnlimitedList::Take(int index) {
    const Engine::Ref<Engine::SceneObject> instance = _itemObjPool->Get();
    const Engine::Ref<Engine::RectTransform> content = _content.Lock();
    if (!instance || !content) {
        return nullptr;
    }
    instance->SetActive(true);
    instance->transform().SetParent(content, false);
    if (_itemTemp) {
        instance->transform().SetLocalScale(_itemTemp->transform().LocalScale());
    }
    if (const Engine::Ref<Engine::RectTransform> rect = instance->GetComponent<Engine::RectTransform>()) {
        rect->SetOffsetMax(_tempOffsetMax);
        rect->SetOffsetMin(_tempOffsetMin);
    }
    const Engine::Ref<UnlimitedItem> item = instance->GetComponent<UnlimitedItem>();
    if (item) {
        item->Init(index, _dataList[static_cast<std::size_t>(index)], this);
    }
    return item;
}

void UnlimitedList::Pool(const Engine::Ref<UnlimitedItem>& item) {
    if (item) {
        _itemObjPool->Recycle(Engine::Ref<Engine::SceneObject>(&item->sceneObject()));
    }
}

void UnlimitedList::PoolAll() {
    const std::deque<Engine::Ref<UnlimitedItem>> shown = std::move(_shown);
    _shown.clear();
    for (const Engine::Ref<UnlimitedItem>& item : shown) {
        Pool(item);
    }
}

void UnlimitedList::SetScrollPosition(float position) {
    const Engine::Ref<UnlimitedList> keepAlive(this);
    ++_generation;
    const int generation = _generation;
    const float range = std::max(_contentSize - _viewSize, 0.0f);
    SetContentPositon(_direction == Direction::Vertical ? std::clamp(position, 0.0f, range)
                                                        : std::clamp(position, -range, 0.0f));
    PoolAll();
    const float viewStart = -ContentPositon() * static_cast<float>(_factor);
    float start = 0;
    for (std::size_t index = 0; index < _dataList.size() && generation == _generation; ++index) {
        if (start > viewStart + _viewSize) {
            break;
        }
        const float size = SizeOf(_dataList[index]);
        if (generation != _generation) {
            return;
        }
        if (start + size > viewStart) {
            const Engine::Ref<UnlimitedItem> item = Take(static_cast<int>(index));
            if (generation != _generation) {
                return;
            }
            if (item) {
                _shown.push_back(item);
                item->SetPosition(static_cast<float>(_factor) * start);
            }
        }
        start += size + _spacing;
    }
    _min_show_index = _shown.empty() ? 0 : _shown.front()->Index;
    _max_show_index = _shown.empty() ? 0 : _shown.back()->Index;
    _prePosition = ContentPositon();
}

void UnlimitedList::GoTail() {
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
    _original_content_pos = ContentPositon();
    std::vector<Engine::Value> data = _dataList;
    SetItemDataList(std::move(data), true, true);
}

void UnlimitedList::ClearAll() {
    ++_generation;
    _dataList.clear();
    for (const Engine::Ref<UnlimitedItem>& item : _shown) {
        if (item) {
            item->Clear();
        }
    }
    PoolAll();
    _min_show_index = 0;
    _max_show_index = 0;
    _travel = Travel::None;
}

void UnlimitedList::UpdateShow() {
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
    if (_shown.empty()) {
        SetScrollPosition(position);
        return;
    }
    const float factor = static_cast<float>(_factor);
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

void UnlimitedList::StepForward(float position) {
    const float factor = static_cast<float>(_factor);
    const int generation = _generation;
    const Engine::Ref<UnlimitedItem> first = _shown.front();
    if (SizeOf(*first) + (position + first->Position()) * factor < 0 && generation == _generation) {
        first->Clear();
        Pool(first);
        _shown.pop_front();
        ++_min_show_index;
    }
    const int last = static_cast<int>(_dataList.size()) - 1;
    if (generation != _generation || _shown.empty() || _max_show_index >= last) {
        return;
    }
    const Engine::Ref<UnlimitedItem> tail = _shown.back();
    const float tailSize = SizeOf(*tail);
    if (generation != _generation || !(_viewSize > tailSize + (position + tail->Position()) * factor)) {
        return;
    }
    ++_max_show_index;
    const Engine::Ref<UnlimitedItem> added = Take(_max_show_index);
    if (!added || generation != _generation) {
        return;
    }
    added->SetPosition(tail->Position() + (tailSize + _spacing) * factor);
    _shown.push_back(added);
}

void UnlimitedList::StepBackward(float position) {
    const float factor = static_cast<float>(_factor);
    const int generation = _generation;
    const Engine::Ref<UnlimitedItem> last = _shown.back();
    if (_viewSize < (position + last->Position()) * factor) {
        last->Clear();
        Pool(last);
        _shown.pop_back();
        --_max_show_index;
    }
    if (_shown.empty() || _min_show_index <= 0) {
        return;
    }
    const Engine::Ref<UnlimitedItem> head = _shown.front();
    if (!((position + head->Position()) * factor > 0)) {
        return;
    }
    --_min_show_index;
    const Engine::Ref<UnlimitedItem> added = Take(_min_show_index);
    if (!added || generation != _generation) {
        return;
    }
    const float size = SizeOf(added->_baseItemData);
    if (generation != _generation) {
        return;
    }
    added->SetPosition(head->Position() - (size + _spacing) * factor);
    _shown.push_front(added);
}

} // namespace ZqFrame
