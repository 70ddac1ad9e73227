#pragma once

#include "canvas/rect_transform.h"
#include "canvas/scroll_rect.h"
#include "runtime/delegate.h"
#include "ui/base/zq_ui_behaviour.h"
#include "ui/lists/item_obj_pool.h"
#include "ui/lists/list_walk.h"
#include "ui/lists/unlimited_item.h"

#include <deque>
#include <vector>

namespace ZqFrame {

using ItemSizeFunc = Engine::Delegate<float(Engine::Value)>;

/// Shows a data list of any length whose items differ in size along one axis, with instances only for the
/// items that overlap the view. Each frame it drops at most one item that left the view at the trailing end
/// and adds at most one at the leading end, and it goes on catching up after the content stops.
class ZQ_CLASS UnlimitedList : public ZqUIBehaviour {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    Direction _direction = Direction::Vertical;
    float _spacing = 0;
    int _min_show_index = -1;
    int _max_show_index = -1;

    /// False when the template has no `UnlimitedItem`; the list is then unusable.
    bool Init(const Engine::Ref<Engine::SceneObject>& temp, float spacing, const ItemSizeFunc& getItemSize);
    void SetItemDataList(std::vector<Engine::Value> data, bool resetPosition, bool fillContent);
    /// Moves the content there, within its range, and shows the items that overlap the view.
    void SetScrollPosition(float position);
    void GoHead() { SetScrollPosition(0); }
    void GoTail();
    /// Takes the view's size and the content's position again and shows the same data from there.
    void ResetSize();
    /// Forgets the data and pools every shown item.
    void ClearAll();
    void UpdateShow();
    Engine::Ref<UnlimitedItem> GetLastItem() const;

    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> ContentGo() const;
    ZQ_PROPERTY float ViewSize() const { return _viewSize; }
    ZQ_PROPERTY float ContentSize() const { return _contentSize; }
    ZQ_PROPERTY float ContentPositon() const;
    ZQ_PROPERTY void SetContentPositon(float position);
    ZQ_PROPERTY int _directionFactor() const { return _factor; }
    ZQ_PROPERTY const std::vector<Engine::Ref<UnlimitedItem>> _showItemList() const {
        return {_shown.begin(), _shown.end()};
    }
    /// The template's anchored position, which items keep across the axis.
    ZQ_PROPERTY Engine::Vector3 TemplatePosition() const;

protected:
    void Tick() override;

private:
    friend class UnlimitedItem;

    /// The last way the content moved, which the update keeps catching up in after it stops.
    enum class Travel { None, Forward, Backward };

    float SizeOf(const Engine::Value& data) const;
    float SizeOf(const UnlimitedItem& item) const { return SizeOf(item._baseItemData); }
    /// An item for the data index, or null when none can be made or a handler changed the list meanwhile.
    Engine::Ref<UnlimitedItem> Take(int index);
    void Pool(const Engine::Ref<UnlimitedItem>& item);
    void PoolAll();
    void StepForward(float position);
    void StepBackward(float position);

    Engine::Weak<Engine::RectTransform> _content;
    Engine::Weak<Engine::SceneObject> _cacheRoot;
    Engine::Ref<Engine::SceneObject> _itemTemp;
    std::vector<Engine::Value> _dataList;
    Engine::Ref<ItemObjPool> _itemObjPool = Engine::New<ItemObjPool>();
    float _viewSize = 0;
    float _contentSize = 0;
    float _prePosition = 0;
    std::deque<Engine::Ref<UnlimitedItem>> _shown;
    int _factor = 1;
    float _original_content_pos = 0;
    ItemSizeFunc _getItemSizeFun;
    Engine::Vector2 _tempOffsetMin;
    Engine::Vector2 _tempOffsetMax;
    Travel _travel = Travel::None;
    /// Every rebuild of the data or of the shown set, so a walk that a handler interrupted stops.
    ListEdits _edits;
};

} // namespace ZqFrame
