/*
 * Shows a long list or grid with a limited set of cloned cells, moving a line of clones from one
 * end to the other as the content scrolls and refilling them for their new data indices. `Data`
 * drops the old cells, sizes the content and creates the first ones; `Tick` then compares the
 * content's position with `m_PrevPos` and steps forward or backward. `m_InstantiateItems` stays in
 * data order with its front cell standing for `dataIndex`, which the steps and `DelListItem` rely
 * on. Cloning, switching and filling cells can run callbacks that edit the list, so the loops hold
 * a `ListWalk` and stop once it is no longer intact. `OnCreate` comes first, since it stores the
 * direction and the content rectangle that the layout reads.
 */
#include "ui/lists/infinite_list.h"

#include "runtime/numbers.h"
#include "scene/engine_object.h"
#include "ui/base/pointer_forwarding_listeners.h"
#include "ui/base/ui_event_listener_mgr.h"
#include "ui/lists/i_infinite_list_item.h"

#include <algorithm>
#include <cmath>

namespace ZqFrame {

namespace {

constexpr Engine::Vector2 DefaultCellSize = {100, 100};
/// Added to the content in both axes, so the last line is never flush with the edge.
constexpr float ContentAllowance = 5;
/// The first cell's height that the end check assumes when there are no cells.
constexpr float DefaultEndCellHeight = 200;
/// How close to the end a drag must leave the content to count as reaching it.
constexpr float EndTolerance = 100;

} // namespace

std::span<const UIObjectProperty> InfiniteList::MarkedProperties() const {
    // Static, because the returned span points into this vector and must outlive the call.
    static const std::vector<UIObjectProperty> marked = {MarkUIObject("Content", &InfiniteList::ContentGo)};
    return marked;
}

void InfiniteList::OnCreate() {
    ZqUIBehaviour::OnCreate();
    const Engine::Ref<Engine::ScrollRect> scroll = GetComponent<Engine::ScrollRect>();
    _scrollRect = scroll;
    direction = scroll && scroll->Horizontal() ? Direction::Horizontal : Direction::Vertical;
    m_Rect = ContentRect();
    // The handler holds the list weakly, so a registered listener neither keeps it alive nor
    // touches it once it is gone. It just sets a flag; the end check itself waits for `Tick`.
    const Engine::Weak<InfiniteList> self(*this);
    UIEventListenerMgr::RegisterEventListener<EndDragListener>(
        Engine::Ref<Engine::SceneObject>(&sceneObject()),
        EventListenerDeleg([self](Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::BaseEventData>) {
            if (const Engine::Ref<InfiniteList> list = self.Lock()) {
                list->isDragEnd = true;
            }
        }));
}

Engine::Ref<Engine::RectTransform> InfiniteList::ContentRect() const {
    const Engine::Ref<Engine::SceneObject> content = ContentGo.Lock();
    return content ? content->GetComponent<Engine::RectTransform>() : nullptr;
}

// The template's size stands for all cells: positions, content size and scroll steps are derived
// from it, so a clone of another height would not shift its neighbours.
Engine::Vector2 InfiniteList::CellRect() const {
    return m_Cell ? m_Cell->SizeDelta() : DefaultCellSize;
}

float InfiniteList::CellScale() const {
    const Engine::Vector2 size = CellRect();
    return direction == Direction::Vertical ? size.y : size.x;
}

float InfiniteList::DirectionPos() const {
    const Engine::Ref<Engine::RectTransform> rect = m_Rect.Lock();
    if (!rect) {
        return 0;
    }
    const Engine::Vector2 position = rect->AnchoredPosition();
    return direction == Direction::Vertical ? position.y : position.x;
}

// Cells per line across the scroll direction. `m_Page` holds rows in x and columns in y, so a page
// of (4, 3) gives 3 cells per line when vertical and 4 when horizontal. The fraction is dropped.
int InfiniteList::PageScale() const {
    return Engine::TruncateTo(direction == Direction::Vertical ? m_Page.y : m_Page.x);
}

int InfiniteList::PageCount() const {
    return Engine::WrapMultiply(Engine::TruncateTo(m_Page.x), Engine::TruncateTo(m_Page.y));
}

Engine::Vector2 InfiniteList::InstantiateSize() {
    // Worked out while the stored size is still zero, then answered as stored. The buffer adds
    // lines along the scroll direction: a vertical page of (4, 3) with a buffer of 2 becomes (6,
    // 3), which is 18 cells.
    if (m_InstantiateSize == Engine::Vector2()) {
        const float buffer = static_cast<float>(m_BufferNo);
        m_InstantiateSize = direction == Direction::Vertical ? Engine::Vector2(m_Page.x + buffer, m_Page.y)
                                                             : Engine::Vector2(m_Page.x, m_Page.y + buffer);
    }
    return m_InstantiateSize;
}

int InfiniteList::InstantiateCount() {
    const Engine::Vector2 size = InstantiateSize();
    return Engine::WrapMultiply(Engine::TruncateTo(size.x), Engine::TruncateTo(size.y));
}

float InfiniteList::LineLength() const {
    const Engine::Vector2 size = CellRect();
    return direction == Direction::Vertical ? m_ItemSpacing.y + size.y : m_ItemSpacing.x + size.x;
}

// Rounds up so that a partly filled last line counts: 10 records at 3 per line make 4 lines. A
// page without cells per line gives 0 rather than dividing by zero.
int InfiniteList::LineCount(int count) const {
    const int perLine = PageScale();
    return perLine > 0 ? count / perLine + (count % perLine != 0 ? 1 : 0) : 0;
}

// The distance from the first line to the start of the last full page. With 30 records at 3 per
// line, 4 visible lines and a line length of 110, it is (10 - 4) * 110 = 660. It is negative when
// the records fill less than a page, which stops `Tick` from stepping forward at all.
float InfiniteList::MaxPrevPos() const {
    const int visible = Engine::TruncateTo(direction == Direction::Vertical ? m_Page.x : m_Page.y);
    const int lines = LineCount(static_cast<int>(m_Datas.size()));
    return (static_cast<float>(lines) - static_cast<float>(visible)) * LineLength();
}

// Answers a copy, so a loop over it stays valid when a callback reorders or empties the deque.
std::vector<Engine::Ref<Engine::RectTransform>> InfiniteList::InstantiateItems() const {
    return {m_InstantiateItems.begin(), m_InstantiateItems.end()};
}

std::vector<Engine::Ref<Engine::Object>> InfiniteList::getInstantiateItems() const {
    return {m_InstantiateItems.begin(), m_InstantiateItems.end()};
}

// Lines run down when vertical and to the right when horizontal, counted from the content's top
// left corner with y falling. The half sizes aim at the cell's centre. For 100 by 100 cells,
// spacing 10, no top padding and 3 columns, index 4 is row 1, column 1, at (160, -160).
Engine::Vector2 InfiniteList::CellPosition(int index) const {
    const int rows = Engine::TruncateTo(m_Page.x);
    const int columns = Engine::TruncateTo(m_Page.y);
    const bool vertical = direction == Direction::Vertical;
    const int perLine = vertical ? columns : rows;
    if (perLine <= 0) {
        return {};
    }
    const int row = vertical ? index / perLine : index % perLine;
    const int column = vertical ? index % perLine : index / perLine;
    const Engine::Vector2 size = CellRect();
    return {size.x / 2 + static_cast<float>(column) * (size.x + m_ItemSpacing.x),
            -paddingTop - static_cast<float>(row) * (size.y + m_ItemSpacing.y) - size.y / 2};
}

void InfiniteList::ResizeContent(int count) {
    const Engine::Ref<Engine::RectTransform> content = m_Rect.Lock();
    if (!content) {
        return;
    }
    // Data decides the extent along the scroll direction, the page the extent across it. There is
    // one spacing fewer than there are lines: 4 rows of 100 with spacing 10 take 100 + 3 * 110 =
    // 430, before the allowance and padding.
    const int lines = LineCount(count);
    const bool vertical = direction == Direction::Vertical;
    const int rows = vertical ? lines : Engine::TruncateTo(m_Page.x);
    const int columns = vertical ? Engine::TruncateTo(m_Page.y) : lines;
    const Engine::Vector2 size = CellRect();
    const float width =
        size.x + (static_cast<float>(columns) - 1) * (size.x + m_ItemSpacing.x) + ContentAllowance;
    const float height = size.y + (static_cast<float>(rows) - 1) * (size.y + m_ItemSpacing.y) +
                         ContentAllowance + paddingTop + paddingBottom;
    content->SetSizeDelta({width, height});
}

void InfiniteList::Data(std::vector<Engine::Value> data) {
    // Destroying and filling cells can run callbacks that let go of the list; this reference keeps
    // its members usable until the method returns.
    const Engine::Ref<InfiniteList> keepAlive(this);
    m_Datas = std::move(data);
    // A callback during the destruction may have given the list other data. That inner call has
    // done its own layout, so carrying on here would create a second set of cells.
    if (!DestroyCells()) {
        return;
    }
    ResizeContent(static_cast<int>(m_Datas.size()));
    // The content returns to its origin together with the step counters. If one of them kept its
    // old value, `Tick` would take the difference for scrolling and move cells that are already in
    // place.
    dataIndex = 0;
    m_PrevPos = 0;
    m_CurrentIndex = 0;
    if (const Engine::Ref<Engine::RectTransform> content = m_Rect.Lock()) {
        content->SetAnchoredPosition({0, 0});
    }
    const ListWalk walk(*this, _edits);
    // Both limits are read again on each turn, since filling a cell can change them. Fewer records
    // than the pool's size give just one cell per record.
    for (int index = 0;
         walk.Intact() && index < std::min(static_cast<int>(m_Datas.size()), InstantiateCount()); ++index) {
        CreateCell(index);
    }
}

bool InfiniteList::DestroyCells() {
    // Counted before the walk below is opened, so this edit interrupts walks already running
    // further up the stack but not this one.
    _edits.Changed();
    const ListWalk walk(*this, _edits);
    // The deque is emptied before any cell is destroyed, so a callback that looks at the list
    // finds no half-destroyed cells. The explicit clear is needed because a moved-from container
    // has no guaranteed contents.
    const std::deque<Engine::Ref<Engine::RectTransform>> old = std::move(m_InstantiateItems);
    m_InstantiateItems.clear();
    for (const Engine::Ref<Engine::RectTransform>& cell : old) {
        if (cell) {
            Engine::DestroyImmediate(Engine::Ref<Engine::SceneObject>(&cell->sceneObject()));
        }
    }
    return walk.Intact();
}

// A null table counts as empty data, so it removes all cells.
void InfiniteList::SetDataByLua(const Engine::Ref<Engine::LuaTable>& table) {
    Data(table ? table->ToArray() : std::vector<Engine::Value>());
}

void InfiniteList::UpdateDataByLua(const Engine::Ref<Engine::LuaTable>& table) {
    UpdateData(table ? table->ToArray() : std::vector<Engine::Value>());
}

void InfiniteList::CreateCell(int index) {
    const Engine::Ref<Engine::SceneObject> content = ContentGo.Lock();
    if (!m_Cell || !content) {
        return;
    }
    const ListWalk walk(*this, _edits);
    const Engine::Ref<Engine::RectTransform> cell =
        Engine::Clone(*m_Cell, Engine::Ref<Engine::Transform>(&content->transform()));
    // Cloning can run code that edits the list. This clone is not in `m_InstantiateItems` yet, so
    // a nested `DestroyCells` could not have found it, and it has to be destroyed here.
    if (!walk.Intact() || !cell) {
        if (cell) {
            Engine::DestroyImmediate(Engine::Ref<Engine::SceneObject>(&cell->sceneObject()));
        }
        return;
    }
    // Listed before the component is added, so that if adding it triggers a rebuild, the rebuild
    // destroys this cell with the others.
    m_InstantiateItems.push_back(cell);
    // Both anchors sit at the content's top left corner, the origin `CellPosition` counts from.
    // They are set before the position because an anchored position is relative to them.
    cell->SetAnchorMin({0, 1});
    cell->SetAnchorMax({0, 1});
    cell->SetAnchoredPosition(CellPosition(index));
    if (itemType && !cell->GetComponent(*itemType)) {
        cell->sceneObject().AddComponent(*itemType);
    }
    if (walk.Intact() && cell) {
        Fill(*cell, index);
    }
}

void InfiniteList::PlaceAndFill(Engine::RectTransform& cell, int index) {
    cell.SetAnchoredPosition(CellPosition(index));
    Fill(cell, index);
}

// Binds a cell to a data index without moving it. An index outside the data, such as one past the
// end after a forward step, switches the cell off but leaves it in the pool for a later step.
void InfiniteList::Fill(Engine::RectTransform& cell, int index) {
    const ListWalk walk(*this, _edits);
    const Engine::Ref<Engine::SceneObject> cellObject(&cell.sceneObject());
    // A lambda rather than a stored result, because switching the cell can run code that shortens
    // `m_Datas`; the second test then catches an index that was valid before the switch.
    const auto listed = [&] { return index >= 0 && index < static_cast<int>(m_Datas.size()); };
    if (!walk.Switch(*cellObject, listed())) {
        return;
    }
    if (!listed()) {
        walk.Switch(*cellObject, false);
        return;
    }
    // Held by value, so the record stays valid for both callbacks even if the first one replaces
    // `m_Datas`.
    const Engine::Value data = m_Datas[static_cast<std::size_t>(index)];
    if (itemType) {
        if (auto* item = dynamic_cast<IInfiniteListItem*>(cell.GetComponent(*itemType).Get())) {
            item->UpdateItem(index, cellObject, data, _scrollRect.Lock());
        }
    }
    if (UpdateItemCB && walk.Intact() && cellObject) {
        UpdateItemCB(index, data, cellObject);
    }
}

void InfiniteList::Tick() {
    const Engine::Ref<InfiniteList> keepAlive(this);
    const float position = DirectionPos();
    // Movement of 1 unit or less since the previous frame is not reported, which keeps tiny drifts
    // from calling the script.
    if (UpdateCB && std::abs(position - m_PrevDirectionPos) > 1) {
        UpdateCB();
    }
    m_PrevDirectionPos = position;
    const float line = LineLength();
    // A line of no length, or a negative one from an overlapping spacing, can never be scrolled past.
    if (!(line > 0)) {
        // The end check works from the content's height, not from lines, so it can still run here.
        if (isDragEnd) {
            MoveToEnd();
        }
        return;
    }
    const ListWalk walk(*this, _edits);
    const auto interrupted = [&] { return !walk.Intact(); };
    // The position is read again because `UpdateCB` may have moved the content. The signed value
    // falls as the list scrolls forward, matching `m_PrevPos`, which drops by one line per forward
    // step.
    const float signedPosition = DirectionPos() * scale();
    // Steps until the position is back within one to two lines of `m_PrevPos`, so a fast scroll
    // takes several steps in one frame. With a line of 110 and `m_PrevPos` at 0, position -221
    // steps once: `m_PrevPos` becomes -110 and the difference -111. One line thus stays in reserve
    // before the visible ones.
    while (signedPosition - m_PrevPos < -2 * line) {
        if (m_PrevPos <= -MaxPrevPos()) {
            return;
        }
        StepForward();
        if (interrupted()) {
            return;
        }
    }
    while (signedPosition - m_PrevPos > -line) {
        // Repeated float additions may leave a small remainder, so the value is rounded: -0.3
        // counts as the start of the list and no further backward step is taken.
        if (std::lround(m_PrevPos) >= 0) {
            return;
        }
        --m_CurrentIndex;
        // `Tick` updates the index and position before `StepBackward`, whereas `StepForward`
        // updates both itself.
        m_PrevPos += line;
        if (m_CurrentIndex < 0) {
            return;
        }
        StepBackward();
        if (interrupted()) {
            return;
        }
    }
    if (isDragEnd && walk.Intact()) {
        MoveToEnd();
    }
}

int InfiniteList::CellsPerStep() const {
    // A script may set a page of no or negative cells per line: such a step moves none.
    return std::clamp(PageScale(), 0, static_cast<int>(m_InstantiateItems.size()));
}

// Recycles the first line to the far end. With 18 cells, 3 per line and `m_CurrentIndex` 0, the
// three front cells take indices 18, 19 and 20, and `dataIndex` becomes 3.
void InfiniteList::StepForward() {
    m_PrevPos -= LineLength();
    const int perLine = CellsPerStep();
    const int cells = static_cast<int>(m_InstantiateItems.size());
    std::vector<Engine::Ref<Engine::RectTransform>> moved(m_InstantiateItems.begin(),
                                                          m_InstantiateItems.begin() + perLine);
    // The deque and the counters are brought up to date before any cell is filled, so callbacks
    // see the finished order.
    m_InstantiateItems.erase(m_InstantiateItems.begin(), m_InstantiateItems.begin() + perLine);
    m_InstantiateItems.insert(m_InstantiateItems.end(), moved.begin(), moved.end());
    // Must be computed before `m_CurrentIndex` is raised: the old front index plus the number of
    // cells is the first index not yet shown.
    const int first = Engine::WrapAdd(Engine::WrapMultiply(m_CurrentIndex, PageScale()), cells);
    ++m_CurrentIndex;
    dataIndex = Engine::WrapMultiply(m_CurrentIndex, PageScale());
    const ListWalk walk(*this, _edits);
    for (int k = 0; k < perLine && walk.Intact(); ++k) {
        if (moved[static_cast<std::size_t>(k)]) {
            PlaceAndFill(*moved[static_cast<std::size_t>(k)], Engine::WrapAdd(first, k));
        }
    }
}

// The reverse of `StepForward`, using the `m_CurrentIndex` that `Tick` has already lowered. Going
// from 1 to 0 at 3 per line, the last three cells move to the front in unchanged order and take
// indices 0, 1 and 2.
void InfiniteList::StepBackward() {
    const int perLine = CellsPerStep();
    std::vector<Engine::Ref<Engine::RectTransform>> moved(m_InstantiateItems.end() - perLine,
                                                          m_InstantiateItems.end());
    m_InstantiateItems.erase(m_InstantiateItems.end() - perLine, m_InstantiateItems.end());
    m_InstantiateItems.insert(m_InstantiateItems.begin(), moved.begin(), moved.end());
    const int first = Engine::WrapMultiply(m_CurrentIndex, PageScale());
    dataIndex = first;
    const ListWalk walk(*this, _edits);
    for (int k = 0; k < perLine && walk.Intact(); ++k) {
        if (moved[static_cast<std::size_t>(k)]) {
            PlaceAndFill(*moved[static_cast<std::size_t>(k)], Engine::WrapAdd(first, k));
        }
    }
}

// Both tests use the measurements taken before the callbacks. With a content height of 1000, a
// view of 400 and a first cell of 90, y above 660 calls `MoveOverFlowCB`, and y above 500 calls
// `MoveToEndCB`, so a long pull calls both. Short of that `isDragEnd` stays set, so later frames
// test again while the content is still gliding.
void InfiniteList::MoveToEnd() {
    const Engine::Ref<Engine::RectTransform> content = m_Rect.Lock();
    const Engine::Ref<Engine::ScrollRect> scroll = _scrollRect.Lock();
    if (!content) {
        return;
    }
    const float firstHeight = m_InstantiateItems.empty() || !m_InstantiateItems.front()
                                  ? DefaultEndCellHeight
                                  : m_InstantiateItems.front()->GetRect().height;
    const float contentHeight = content->SizeDelta().y;
    const Engine::Ref<Engine::RectTransform> viewport =
        scroll && scroll->Viewport() ? scroll->Viewport() : GetComponent<Engine::RectTransform>();
    const float viewHeight = viewport ? viewport->GetRect().height : 0;
    const float y = content->AnchoredPosition().y;
    const ListWalk walk(*this, _edits);
    if (y > 2 * firstHeight / 3 + (contentHeight - viewHeight)) {
        isDragEnd = false;
        if (MoveOverFlowCB) {
            MoveOverFlowCB();
        }
        // The overflow callback may destroy the list, in which case the end callback must not
        // follow.
        if (HasBeenDestroyed()) {
            return;
        }
    }
    if (y > contentHeight - viewHeight - EndTolerance) {
        isDragEnd = false;
        if (MoveToEndCB) {
            MoveToEndCB();
        }
    }
}

// Does not remove the record itself: `m_Datas` must already lack it. Cells from the given one
// onward keep their places and take the record now at their index; with `dataIndex` 3, the cell at
// position 2 is refilled from index 5. A cell that would run past the end is switched off. An
// unknown cell leads to a resize alone.
void InfiniteList::DelListItem(const Engine::Ref<Engine::RectTransform>& cell) {
    const Engine::Ref<InfiniteList> keepAlive(this);
    const auto found = std::find(m_InstantiateItems.begin(), m_InstantiateItems.end(), cell);
    const int from = static_cast<int>(found - m_InstantiateItems.begin());
    const std::vector<Engine::Ref<Engine::RectTransform>> cells = InstantiateItems();
    const ListWalk walk(*this, _edits);
    for (int position = from; position < static_cast<int>(cells.size()) && walk.Intact(); ++position) {
        if (cells[static_cast<std::size_t>(position)]) {
            Fill(*cells[static_cast<std::size_t>(position)], Engine::WrapAdd(dataIndex, position));
        }
    }
    ResizeContent(static_cast<int>(m_Datas.size()));
}

// Puts switched-off cells back to use after the data has grown. The index advances just for those
// cells: with `first` 10 and two of them, they take 10 and 11 in deque order, while active cells
// keep their contents.
void InfiniteList::ResetContentSize(int first) {
    const Engine::Ref<InfiniteList> keepAlive(this);
    ResizeContent(static_cast<int>(m_Datas.size()));
    const std::vector<Engine::Ref<Engine::RectTransform>> cells = InstantiateItems();
    const ListWalk walk(*this, _edits);
    int index = first;
    for (const Engine::Ref<Engine::RectTransform>& cell : cells) {
        if (!walk.Intact()) {
            return;
        }
        if (cell && !cell->sceneObject().ActiveSelf()) {
            Fill(*cell, index);
            index = Engine::WrapAdd(index, 1);
        }
    }
}

void InfiniteList::RefreshItemUI() {
    if (!itemType) {
        return;
    }
    const ListWalk walk(*this, _edits);
    for (const Engine::Ref<Engine::RectTransform>& cell : InstantiateItems()) {
        if (!walk.Intact()) {
            return;
        }
        // Switched-off cells have no listed record to redraw, so they are passed over.
        if (!cell || !cell->sceneObject().ActiveSelf()) {
            continue;
        }
        if (auto* item = dynamic_cast<IInfiniteListItem*>(cell->GetComponent(*itemType).Get())) {
            item->RefreshItemUI();
        }
    }
}

void InfiniteList::Clear() {
    const Engine::Ref<InfiniteList> keepAlive(this);
    DestroyCells();
    // Destroying the cells can destroy the list too, and its scene object is needed for the call
    // below.
    if (HasBeenDestroyed()) {
        return;
    }
    // `OnCreate` registers this listener and `Data` does not, so filling the list again after a
    // clear does not bring back the drag-end check.
    UIEventListenerMgr::RemoveEventListener<EndDragListener>(
        Engine::Ref<Engine::SceneObject>(&sceneObject()));
}

} // namespace ZqFrame
