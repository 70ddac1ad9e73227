#pragma once

#include "canvas/rect_transform.h"
#include "canvas/scroll_rect.h"
#include "input/event_handlers.h"
#include "lua_host/pool/game_object_pool_manager.h"
#include "runtime/event.h"
#include "scene/behaviour.h"
#include "ui/lists/content_provider_wrapper.h"
#include "ui/lists/flexible_item.h"
#include "ui/lists/list_walk.h"

#include <limits>
#include <unordered_map>
#include <vector>

namespace ZqFrame {

using FlexibleItemEvent = Engine::Event<void(int, Engine::Value)>;
using FlexibleItemCallback = FlexibleItemEvent::Listener;
using OverDragEvent = Engine::Event<void(float)>;
using CellAllocFunc =
    Engine::Delegate<Engine::Ref<Engine::Component>(Engine::Value, Engine::Ref<Engine::Component>)>;
using CellReleaseFunc = Engine::Delegate<void(Engine::Value, Engine::Ref<Engine::Component>)>;

/// A vertical list, or grid, of data objects whose cells may differ in height. Each data object has a record
/// with an estimated height until its cell is first seen and measured. Only records in or near the viewport
/// hold cells: those in a margin around it keep theirs switched off, those farther hand them back. A data
/// object is one record, found by identity: one Lua table is one key.
class ZQ_CLASS FlexibleList : public Engine::ScriptBehaviour, public Engine::IEndDragHandler {
public:
    /// Margin around the viewport, in content units, inside which cells stay switched off.
    float extents = 0;
    /// Columns of the grid; 0 or less lays out a single column.
    int cellCount = 0;
    FlexibleItemEvent onItemShow;
    FlexibleItemEvent onItemHide;
    /// The list is pulled past either end; called with `scrollPosition`.
    OverDragEvent onOverDrag;
    Engine::Delegate<void()> _onEndDrag;
    /// Where cells come from and go back to, unless the functions below are set.
    Engine::Weak<ZqLua::GameObjectPoolManager> pool;
    CellAllocFunc allocFunc;
    CellReleaseFunc releaseFunc;
    /// View top and bottom, and the content's height, of the last layout pass.
    float updatedPos1 = std::numeric_limits<float>::max();
    float updatedPos2 = std::numeric_limits<float>::max();
    float contentSize = std::numeric_limits<float>::max();
    bool contentDirty = false;

    ZQ_PROPERTY Engine::Ref<Engine::ScrollRect> scrollView();
    /// A pool on a child named "pool", made at the first read.
    ZQ_PROPERTY Engine::Ref<ZqLua::GameObjectPoolManager> poolManager();
    /// How far the content can scroll: never below 0.
    ZQ_PROPERTY float scrollSize();
    /// The scroll view's vertical normalised position times `scrollSize`. Writing it does nothing while
    /// nothing can scroll.
    ZQ_PROPERTY float scrollPosition();
    ZQ_PROPERTY void SetscrollPosition(float position);
    ZQ_PROPERTY const std::vector<Engine::Ref<FlexibleItem>>& itemsList() const { return _itemsList; }
    ZQ_PROPERTY Engine::Ref<IContentProvider> provider() const { return _provider; }

    void SetProvider(const Engine::Ref<IContentProvider>& provider) { _provider = provider; }
    void SetProviderFunc(GetItemPrefabFunc getItemPrefab, MeasureItemFunc measureItemSize,
                         SetItemDataFunc setItemData, MeasureItemFunc measureItemBlurSize);
    /// Answers the handler, for a later `RemoveOnItemShow`.
    FlexibleItemCallback AddOnItemShow(const FlexibleItemCallback& callback);
    void RemoveOnItemShow(const FlexibleItemCallback& callback) { onItemShow.Remove(callback); }
    FlexibleItemCallback AddOnItemHide(const FlexibleItemCallback& callback);
    void RemoveOnItemHide(const FlexibleItemCallback& callback) { onItemHide.Remove(callback); }
    void SetOnEndDrag(Engine::Delegate<void()> callback) { _onEndDrag = std::move(callback); }
    /// A trailing element after the last record. Lays the list out at once.
    void SetSuffix(const Engine::Ref<Engine::RectTransform>& suffix);

    /// A data object already in the list is refused with an error, and the list stays as it was.
    void AddItem(const Engine::Value& data);
    void AddList(const std::vector<Engine::Value>& list);
    void AddArrayList(const std::vector<Engine::Value>& list) { AddList(list); }
    /// False when the data object is not in the list.
    bool RemoveItem(const Engine::Value& data);
    /// Marks the record for a refill, and gives it the new data object when one is given. False when the old
    /// one is not in the list, or the new one already is.
    bool UpdateItem(const Engine::Value& oldData, const Engine::Value& newData = {});
    void UpdateAllItemData();
    /// Orders the records by the comparison's sign. A comparison that contradicts itself leaves some order of
    /// the same records; one that edits the list or fails leaves it as it was.
    void SortItems(const Engine::Delegate<int(Engine::Value, Engine::Value)>& comparison);
    /// Hands back every cell, telling `onItemHide` of each, and forgets every record.
    void ClearAll();
    Engine::Ref<FlexibleItem> GetFlexibleItem(const Engine::Value& data) const;
    int GetItemsCount() const { return static_cast<int>(_itemsList.size()); }
    void MakeContentDirty() { contentDirty = true; }

    /// Does nothing for empty or unknown data, or while the content has no height.
    void ScrollTo(const Engine::Value& data);
    void ScrollToBottom();
    float GetListWidth();

    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Tick() override;
    void OnTeardown() override;

private:
    Engine::Ref<Engine::RectTransform> Content();
    Engine::Ref<Engine::RectTransform> ViewRect();
    void UpdateVisibility();
    /// Lays the records out against the view's top and bottom; answers whether it measured an estimate.
    bool LayoutPass(float top, float bottom, bool grid);
    void Show(int index, FlexibleItem& item, float column, float width);
    void Hide(int index, FlexibleItem& item);
    Engine::Ref<Engine::Component> Alloc(const FlexibleItem& item);
    void Release(const FlexibleItem& item);
    void UpdateContentSize();
    void PlaceSuffix(float bottom);
    /// Whether the record is still the one listed for its data, after callbacks that may edit the list.
    bool StillListed(const Engine::Ref<FlexibleItem>& item) const;
    void Changed();

    Engine::Weak<Engine::ScrollRect> _scrollView;
    Engine::Weak<Engine::RectTransform> _suffix;
    Engine::Weak<ZqLua::GameObjectPoolManager> _poolManager;
    std::vector<Engine::Ref<FlexibleItem>> _itemsList;
    std::unordered_map<Engine::Value, Engine::Ref<FlexibleItem>> itemsDict;
    Engine::Ref<IContentProvider> _provider;
    /// Every edit of the records, so a pass can tell that a callback edited them.
    ListEdits _edits;
};

} // namespace ZqFrame
