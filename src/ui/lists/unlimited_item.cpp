/*
 * Stores the data index, the value and a weak link to the owning list in an item, and maps the
 * list's axis to x or y of the item's rectangle. The list calls `Init` when it takes an instance,
 * then places it with `SetPosition`; its later steps read that place back through `Position`.
 */
#include "ui/lists/unlimited_item.h"

#include "ui/lists/unlimited_list.h"

namespace ZqFrame {

Engine::RectTransform& UnlimitedItem::Rect() const {
    return *GetComponent<Engine::RectTransform>();
}

void UnlimitedItem::Init(int index, Engine::Value data, const Engine::Ref<UnlimitedList>& list) {
    Index = index;
    _list = list;
    _baseItemData = std::move(data);
    const Engine::Ref<Engine::RectTransform> rect = GetComponent<Engine::RectTransform>();
    // Index, link and data are stored even without a rectangle or list; only the sizing is
    // skipped.
    if (!rect || !list) {
        return;
    }
    Engine::Vector2 size = rect->SizeDelta();
    (list->_direction == UnlimitedList::Direction::Horizontal ? size.x : size.y) =
        list->SizeOf(_baseItemData);
    rect->SetSizeDelta(size);
}

float UnlimitedItem::Position() const {
    const Engine::Ref<UnlimitedList> owner = _list.Lock();
    const Engine::Vector2 position = Rect().AnchoredPosition();
    const bool horizontal = owner && owner->_direction == UnlimitedList::Direction::Horizontal;
    return horizontal ? position.x : position.y;
}

void UnlimitedItem::SetPosition(float position) {
    const Engine::Ref<UnlimitedList> owner = _list.Lock();
    // With the list gone, the axis counts as vertical and x and z become 0.
    const Engine::Vector3 temp = owner ? owner->TemplatePosition() : Engine::Vector3();
    const bool horizontal = owner && owner->_direction == UnlimitedList::Direction::Horizontal;
    Rect().SetAnchoredPosition3D(horizontal ? Engine::Vector3(position, temp.y, temp.z)
                                            : Engine::Vector3(temp.x, position, temp.z));
}

} // namespace ZqFrame
