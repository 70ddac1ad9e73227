#pragma once

#include "canvas/rect_transform.h"
#include "runtime/value.h"
#include "ui/base/zq_ui_behaviour.h"

namespace ZqFrame {

class UnlimitedList;

/// What an item instance of an `UnlimitedList` carries: the index and the data it shows.
class ZQ_CLASS UnlimitedItem : public ZqUIBehaviour {
public:
    Engine::Value _baseItemData;
    int Index = 0;

    /// Takes the index, the data and the list, and sizes the rectangle along the list's axis.
    virtual void Init(int index, Engine::Value data, const Engine::Ref<UnlimitedList>& list);
    /// A hook for item types that draw their data.
    virtual void UpdateUI() {}
    virtual void Clear() { _baseItemData = {}; }

    /// The anchored position along the list's axis; the other coordinates are the template's.
    ZQ_PROPERTY float Position() const;
    ZQ_PROPERTY void SetPosition(float position);

    ZQ_PROPERTY Engine::Ref<UnlimitedList> list() const { return _list.Lock(); }

private:
    Engine::RectTransform& Rect() const;

    Engine::Weak<UnlimitedList> _list;
};

} // namespace ZqFrame
