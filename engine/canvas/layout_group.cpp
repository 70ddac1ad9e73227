/*
 * Places the children of a rectangle in a row, a column or a grid. Every setter marks the layout
 * dirty, and the rebuild then makes four calls in a fixed order: calculate across, set across,
 * calculate vertically, set vertically. The first gathers _children, which the other three use,
 * and each calculate call stores the _totals of its axis. Rows and columns share one algorithm
 * that treats the axis they run along differently from the one across it, while the grid gives
 * each child the same cell size.
 */
#include "canvas/layout_group.h"

#include "canvas/rect_transform.h"
#include "scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

float SizeOf(const RectTransform& rect, int axis) {
    const Rect own = rect.GetRect();
    return axis == 0 ? own.width : own.height;
}

float AxisOf(Vector2 vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

} // namespace

void LayoutGroup::SetPadding(const RectOffset& padding) {
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Gathered only here and kept for the later calls, so the horizontal calculation must run
    // first. Inactive children and those that ignore layouts take no room, not even spacing.
    _children.clear();
    for (const Ref<SceneObject>& child : sceneObject().Children()) {
        auto* rect = dynamic_cast<RectTransform*>(&child->transform());
        if (rect && child->ActiveInHierarchy() && !LayoutUtility::IsIgnored(*rect)) {
            _children.push_back(rect);
        }
    }
}

void LayoutGroup::SetDirty() {
    if (!IsDestroyed() && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }
}

void LayoutGroup::OnActivate() {
    SetDirty();
}

void LayoutGroup::OnDeactivate() {
    // Skips the active check in SetDirty, which could drop the mark while the group is being
    // switched off.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    SetDirty();
}

void LayoutGroup::OnChildrenChanged() {
    UIBehaviour::OnChildrenChanged();
    SetDirty();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// Where the content starts, measured from the left or top edge. With a width of 200, padding of 10
// on both sides and content of 100, the surplus is 80; centred, the start is 10 + 40 = 50. Content
// that is too large gives a negative surplus, so unless it is aligned to the start it spills over
// that edge too.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const auto padding = static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float surplus = SizeOf(rectTransform(), axis) - (requiredWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
    // A negative size keeps the child's own and only moves it.
    const float own = size < 0 ? AxisOf(child.SizeDelta(), axis) : size;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, own);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    _controlSize[0] = control;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    _controlSize[1] = control;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    _forceExpand[0] = expand;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    _forceExpand[1] = expand;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalculateAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

// A child whose size is not controlled offers its present size as both minimum and preferred, so
// it is not squeezed in the sums.
LayoutGroup::Totals HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    Totals sizes;
    if (!_controlSize[static_cast<std::size_t>(axis)]) {
        sizes.min = AxisOf(child.SizeDelta(), axis);
        sizes.preferred = sizes.min;
    } else {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (_forceExpand[static_cast<std::size_t>(axis)]) {
        // Raises the weight to at least 1: a child without one joins in the spare space, and a
        // child with 3 keeps 3.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis) {
    const auto padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    // True when the axis runs across the direction of the group: the widths of a column, the
    // heights of a row.
    const bool isAcross = _isVertical != (axis == 1);
    Totals totals{padding, padding, 0};
    for (RectTransform* child : _children) {
        const Totals sizes = ChildSizes(*child, axis);
        if (isAcross) {
            // Across the group the children lie side by side, so the largest one decides.
            totals.min = std::max(sizes.min + padding, totals.min);
            totals.preferred = std::max(sizes.preferred + padding, totals.preferred);
            totals.flexible = std::max(sizes.flexible, totals.flexible);
        } else {
            totals.min += sizes.min + _spacing;
            totals.preferred += sizes.preferred + _spacing;
            totals.flexible += sizes.flexible;
        }
    }
    // Each child added one spacing, one more than there are gaps. Three children of 50 with
    // spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group keeps just its padding.
    if (!isAcross && !_children.empty()) {
        totals.min -= _spacing;
        totals.preferred -= _spacing;
    }
    totals.preferred = std::max(totals.min, totals.preferred);
    _totals[static_cast<std::size_t>(axis)] = totals;
}

// Uses the totals that CalculateAlongAxis stored for the same axis, so that must have run for the
// current children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = SizeOf(rectTransform(), axis);
    const bool controls = _controlSize[static_cast<std::size_t>(axis)];
    const float alignment = AlignmentOnAxis(axis);
    const bool isAcross = _isVertical != (axis == 1);
    const auto padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    if (isAcross) {
        const float inner = size - padding;
        for (RectTransform* child : _children) {
            const Totals sizes = ChildSizes(*child, axis);
            // A child's minimum wins over a smaller preferred or available size.
            const float most = std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
            // Taking the larger value for most also keeps the bounds of the clamp in order. With
            // 180 inside, a minimum of 50 and a preferred size of 120, a child gets 120, or 180 if
            // it is flexible.
            const float required = std::clamp(inner, sizes.min, most);
            const float start = StartOffset(axis, required);
            if (controls) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its slot: 60 in a slot of 100,
                // centred, moves by 20.
                const float offset = (required - AxisOf(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    const Totals& totals = _totals[static_cast<std::size_t>(axis)];
    float position = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleShare = 0;
    // Spare room goes either to the flexible children or, if there are none, to moving the whole
    // block by the alignment. With 60 spare and weights 1 and 2, the share is 20 and they gain 20
    // and 40.
    const float surplus = size - totals.preferred;
    if (surplus > 0) {
        if (totals.flexible == 0) {
            // StartOffset adds the padding itself, so it is taken out here to avoid counting it
            // twice.
            position = StartOffset(axis, totals.preferred - padding);
        } else {
            flexibleShare = surplus / totals.flexible;
        }
    }
    // How far the group gets from minimum to preferred: with totals of 100 and 200 and a size of
    // 150 it is 0.5, so a child of 40 to 80 gets 60. Below the minimum it stays 0 and the children
    // overflow. Equal totals would divide by zero; 0 serves there, since each child's two sizes
    // are then equal as well.
    const float toPreferred =
        totals.min != totals.preferred
            ? std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f)
            : 0.0f;
    for (RectTransform* child : _children) {
        const Totals sizes = ChildSizes(*child, axis);
        // The flexible part is above 0 only when the size exceeds the preferred total, and then
        // toPreferred is already 1.
        const float childSize =
            std::lerp(sizes.min, sizes.preferred, toPreferred) + sizes.flexible * flexibleShare;
        if (controls) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offset = (childSize - AxisOf(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offset);
        }
        // Advances by the slot and not by the child's own size, so children that are not
        // controlled stay evenly placed.
        position += childSize + _spacing;
    }
}

void GridLayoutGroup::SetCellSize(Vector2 size) {
    _cellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    _spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    _constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // Columns divides by this count, so it must not reach 0.
    _constraintCount = std::max(count, 1);
    SetDirty();
}

int GridLayoutGroup::Columns() const {
    const int count = static_cast<int>(_children.size());
    if (_constraint == Constraint::FixedColumnCount) {
        return _constraintCount;
    }
    if (_constraint == Constraint::FixedRowCount) {
        // Rounds up, so that the children fit into the given rows: 7 children in 3 rows need 3
        // columns.
        return std::max(1, (count + _constraintCount - 1) / _constraintCount);
    }
    // One spacing is added because n columns have only n - 1 gaps: a width of 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps a rounding error from turning
    // an exact fit into one column less.
    const float width = SizeOf(rectTransform(), 0) - static_cast<float>(Padding().Horizontal()) + _spacing.x;
    return std::max(1, static_cast<int>(std::floor((width + 0.001f) / (_cellSize.x + _spacing.x))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Columns without a child take no width: 5 fixed columns with 2 children ask for the width of
    // 2.
    const int columns = std::min(Columns(), std::max(1, static_cast<int>(_children.size())));
    const float width =
        static_cast<float>(Padding().Horizontal()) + (_cellSize.x + _spacing.x) * columns - _spacing.x;
    // Minimum and preferred are the same since cells do not shrink, and -1 leaves the flexible
    // size without an opinion.
    _totals[0] = {width, width, -1};
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    // Worked out anew, because the width may have been set since the horizontal pass and with it
    // the number of columns. The rows round up: 7 children in 3 columns make 3 rows.
    const int columns = Columns();
    const int rows = (static_cast<int>(_children.size()) + columns - 1) / columns;
    const float height =
        static_cast<float>(Padding().Vertical()) + (_cellSize.y + _spacing.y) * rows - _spacing.y;
    _totals[1] = {height, height, -1};
}

void GridLayoutGroup::SetLayoutHorizontal() {
    const int columns = Columns();
    // Aligns by the columns in use, so a single short row is centred as it appears.
    const int used = std::min(columns, static_cast<int>(_children.size()));
    const float start = StartOffset(0, (_cellSize.x + _spacing.x) * used - _spacing.x);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        // Fills row by row: with 3 columns, child 4 goes to column 1, and SetLayoutVertical puts
        // it in row 1. Both methods must use the same column count for this to match.
        const auto column = static_cast<float>(static_cast<int>(i) % columns);
        SetChildAlongAxis(*_children[i], 0, start + column * (_cellSize.x + _spacing.x), _cellSize.x);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int columns = Columns();
    const int rows = (static_cast<int>(_children.size()) + columns - 1) / columns;
    const float start = StartOffset(1, (_cellSize.y + _spacing.y) * rows - _spacing.y);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        const auto row = static_cast<float>(static_cast<int>(i) / columns);
        SetChildAlongAxis(*_children[i], 1, start + row * (_cellSize.y + _spacing.y), _cellSize.y);
    }
}

} // namespace Engine
