#pragma once

#include "canvas/layout_group.h"
#include "canvas/rect_transform.h"
#include "canvas/scroll_rect.h"
#include "core/objects/zq_behaviour.h"
#include "lua/lua_handles.h"
#include "runtime/delegate.h"
#include "ui/lists/list_walk.h"

#include <vector>

namespace ZqFrame::Item {

/// Holds items that scripts made inside a scroll view whose content lays them out in a grid. It parents and
/// orders them, lets their `ListItemBehaviour` drag the list, sizes the content from the grid, scrolls an
/// item into view and asks scripts for further batches as the content scrolls.
class ZQ_CLASS List : public ZqBehaviour {
public:
    /// Batch loading is on.
    bool IsLoadedHead = false;
    /// Asks scripts for the batch that starts at the index.
    Engine::Delegate<void(int)> LoadHeadCallBack;
    /// Batches asked for so far; it only grows.
    int loadedBufferSize = 0;

    /// The first entry of the object's `GameObjectList`; an empty list is an out-of-range error.
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> Content();
    /// The child named "Viewport".
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> ViewPort();
    ZQ_PROPERTY Engine::Ref<Engine::ScrollRect> scrollView();
    ZQ_PROPERTY bool isVertical() const { return _isVertical; }
    ZQ_PROPERTY void SetisVertical(bool vertical) { _isVertical = vertical; }
    ZQ_PROPERTY int InitialItemNum() const { return _initialItemNum; }
    ZQ_PROPERTY void SetInitialItemNum(int count) { _initialItemNum = count; }
    ZQ_PROPERTY int BufferSize() const { return _bufferSize; }
    ZQ_PROPERTY void SetBufferSize(int count) { _bufferSize = count; }

    /// Replaces the items. The old ones are detached, and destroyed when the old list was given to destroy.
    void SetList(const std::vector<Engine::Ref<Engine::SceneObject>>& items, bool vertical, bool autoDestroy);
    /// Every element must be a scene object.
    void SetListByLua(const Engine::Ref<Engine::LuaTable>& table, bool vertical, bool autoDestroy);
    /// Inserts the item at the index, clamped to the list.
    void AddItemBasedIndex(const Engine::Ref<Engine::SceneObject>& item, int index);
    /// Forgets the item; the object stays where it is.
    void RemoveListItem(const Engine::Ref<Engine::SceneObject>& item);
    void ResetItemIndex(const Engine::Ref<Engine::SceneObject>& item, int index);
    void Clear(bool destroyObjects);

    void ResetListSize();
    int GetRows();
    int GetLines();
    /// An index outside the list is an out-of-range error; a destroyed item answers empty.
    Engine::Ref<Engine::SceneObject> GetListItemByIndex(int index) const;
    int GetListItemCount() const { return static_cast<int>(_listItemGroup.size()); }
    const std::vector<Engine::Weak<Engine::SceneObject>>& GetListItemGroup() const { return _listItemGroup; }
    /// Moves the content at once so that the row (or column) of the index starts at the view's edge.
    void ScrollItemToViewPort(int index);
    /// Asks for the batches at 0 and at `BufferSize`.
    void InitLoadHead();

    void DisableGridLayout() { SetGridLayout(false); }
    void EnableGridLayout() { SetGridLayout(true); }
    void DisableScroll() { SetScroll(false); }
    void EnableScroll() { SetScroll(true); }

protected:
    void Tick() override;

private:
    /// Finds what is still missing before an edit.
    void CompleteParts();
    Engine::Ref<Engine::GridLayoutGroup> Grid() const;
    Engine::Ref<Engine::RectTransform> ContentRect() const;
    bool IsListed(const Engine::SceneObject& item) const;
    /// Parents the item under the content and lets its cell behaviour drag the list. The move may switch the
    /// item on, whose handlers run at once: false when they edited or destroyed the list, or the item.
    bool Adopt(Engine::SceneObject& item, const Engine::Ref<Engine::SceneObject>& content);
    void SetGridLayout(bool enabled);
    void SetScroll(bool enabled);
    void AskForBatch(int first);

    Engine::Weak<Engine::SceneObject> _content;
    Engine::Weak<Engine::SceneObject> _viewPort;
    std::vector<Engine::Weak<Engine::SceneObject>> _listItemGroup;
    Engine::Weak<Engine::ScrollRect> _scrollView;
    bool _isVertical = true;
    bool _isAutoDestroy = false;
    int _initialItemNum = 0;
    int _bufferSize = 0;
    /// Every change of the items, so a walk that an item's handler interrupted stops.
    ListEdits _edits;
};

} // namespace ZqFrame::Item
