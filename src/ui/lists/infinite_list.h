#pragma once

#include "canvas/rect_transform.h"
#include "canvas/scroll_rect.h"
#include "lua/lua_handles.h"
#include "runtime/delegate.h"
#include "runtime/value.h"
#include "ui/base/zq_ui_behaviour.h"
#include "ui/lists/list_walk.h"

#include <deque>
#include <vector>

namespace ZqFrame {

/// Shows a data list of any length in a scroll view with a fixed set of equal cells laid out in lines,
/// each line holding the same number of cells. One page of lines and a few buffer lines exist; as the
/// content scrolls, whole lines move from one end of the block to the other and are filled again.
class ZQ_CLASS InfiniteList : public ZqUIBehaviour {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    /// The content object, bound from the child named "Content".
    Engine::Weak<Engine::SceneObject> ContentGo;
    /// The cell template. Its size is the cell size; its pivot is expected at its centre.
    Engine::Ref<Engine::RectTransform> m_Cell;
    /// Rows (x) and columns (y) of a page.
    Engine::Vector2 m_Page;
    /// Lines made beyond a page.
    int m_BufferNo = 0;
    /// Horizontal (x) and vertical (y) gap between cells.
    Engine::Vector2 m_ItemSpacing;
    /// The component every cell carries; added to a cell that lacks it. Must be set before `Data`.
    Engine::TypeRef itemType;
    float paddingTop = 0;
    float paddingBottom = 0;
    /// Taken from the scroll view when the list is created.
    Direction direction = Direction::Vertical;
    /// Line index of the first cell's line.
    int m_CurrentIndex = 0;
    /// Data index of the first cell.
    int dataIndex = 0;
    /// Minus the scroll distance of the first cell's line.
    float m_PrevPos = 0;
    float m_PrevDirectionPos = -10000;

    /// A cell was filled again: its data index, its data and its object.
    Engine::Delegate<void(int, Engine::Value, Engine::Ref<Engine::SceneObject>)> UpdateItemCB;
    /// The content reached its end after a drag.
    Engine::Delegate<void()> MoveToEndCB;
    /// The content was pulled past its end after a drag.
    Engine::Delegate<void()> MoveOverFlowCB;
    /// The content moved more than a unit since the last frame.
    Engine::Delegate<void()> UpdateCB;
    /// A drag ended and the end check is pending.
    bool isDragEnd = false;

    ZQ_NATIVE std::span<const UIObjectProperty> MarkedProperties() const override;

    /// 100 by 100 without a cell template.
    ZQ_PROPERTY Engine::Vector2 CellRect() const;
    /// The cell's extent along the scroll direction.
    ZQ_PROPERTY float CellScale() const;
    /// The content's position along the scroll direction.
    ZQ_PROPERTY float DirectionPos() const;
    ZQ_PROPERTY float scale() const { return direction == Direction::Vertical ? -1.0f : 1.0f; }
    /// Cells in a line.
    ZQ_PROPERTY int PageScale() const;
    ZQ_PROPERTY int PageCount() const;
    /// Lines and cells of a line to make, fixed at first use.
    ZQ_PROPERTY Engine::Vector2 InstantiateSize();
    ZQ_PROPERTY int InstantiateCount();
    /// How far the first line's mark may go: the lines that do not fit in a page, each with its spacing.
    ZQ_PROPERTY float MaxPrevPos() const;
    ZQ_PROPERTY std::vector<Engine::Ref<Engine::RectTransform>> InstantiateItems() const;
    ZQ_PROPERTY const std::vector<Engine::Value>& Datas() const { return m_Datas; }

    std::vector<Engine::Ref<Engine::RectTransform>> GetListItemGroup() const { return InstantiateItems(); }
    /// The cells as a list of plain objects, for scripts.
    std::vector<Engine::Ref<Engine::Object>> getInstantiateItems() const;

    /// Sets the data, rebuilds the cells and goes back to the start.
    void Data(std::vector<Engine::Value> data);
    void SetDataByLua(const Engine::Ref<Engine::LuaTable>& table);
    /// Replaces the data without touching a cell. A cell filled later, in a walk under way too, shows the new
    /// data.
    void UpdateData(std::vector<Engine::Value> data) { m_Datas = std::move(data); }
    void UpdateDataByLua(const Engine::Ref<Engine::LuaTable>& table);
    /// After a data element was removed: fills the cells from this one on again and resizes the content.
    void DelListItem(const Engine::Ref<Engine::RectTransform>& cell);
    /// After data was added: resizes the content and fills the switched-off cells, in order, from `first`.
    void ResetContentSize(int first);
    /// Asks every switched-on cell to redraw.
    void RefreshItemUI();
    /// Destroys every cell and stops listening for the end of drags.
    void Clear();

protected:
    void OnCreate() override;
    void Tick() override;

private:
    /// Distance between the starts of two lines along the scroll direction.
    float LineLength() const;
    int LineCount(int count) const;
    Engine::Vector2 CellPosition(int index) const;
    void ResizeContent(int count);
    void CreateCell(int index);
    void PlaceAndFill(Engine::RectTransform& cell, int index);
    /// Switches the cell on for a data index, or off past the data, and fills it. The data is read after the
    /// switch, whose handlers may have changed it.
    void Fill(Engine::RectTransform& cell, int index);
    /// Destroys every cell; false when a cell's handler rebuilt or destroyed the list meanwhile.
    bool DestroyCells();
    int CellsPerStep() const;
    void StepForward();
    void StepBackward();
    void MoveToEnd();
    Engine::Ref<Engine::RectTransform> ContentRect() const;

    std::deque<Engine::Ref<Engine::RectTransform>> m_InstantiateItems;
    std::vector<Engine::Value> m_Datas;
    Engine::Vector2 m_InstantiateSize;
    Engine::Weak<Engine::ScrollRect> _scrollRect;
    Engine::Weak<Engine::RectTransform> m_Rect;
    /// Every rebuild or clear of the cells, so a walk that a handler interrupted stops.
    ListEdits _edits;
};

} // namespace ZqFrame
