/*
 * Lays children out in a row, a column or a grid inside a padded area, and reports how much room
 * the group wants. The shared base holds the padding, the alignment, the list of children and the
 * totals for both axes. Its size getters do no work of their own: they read the totals back, so
 * they return zero until a calculation has filled them. Calculating and setting are separate steps
 * for each axis, which subclasses override. Row and column share one implementation and differ in
 * a single constructor flag.
 */
#pragma once

#include "canvas/layout_element.h"
#include "canvas/text_generator.h"

#include <array>
#include <vector>

namespace Engine {

// Space at the four sides, in whole units. The sums are what an axis loses to padding: left 10 and
// right 20 give a Horizontal() of 30. Negative values are accepted as they are.
struct ZQ_CLASS RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    ZQ_PROPERTY int Horizontal() const { return left + right; }
    ZQ_PROPERTY int Vertical() const { return top + bottom; }
};

/// Places the active children of its object that take part in layouts.
class ZQ_CLASS LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    ZQ_PROPERTY const RectOffset& Padding() const { return _padding; }
    ZQ_PROPERTY void SetPadding(const RectOffset& padding);
    ZQ_PROPERTY TextAnchor ChildAlignment() const { return _childAlignment; }
    ZQ_PROPERTY void SetChildAlignment(TextAnchor alignment);

    // The subclasses below override this again, so the base's version runs for them only if they
    // call it explicitly.
    void CalculateLayoutInputHorizontal() override;
    int LayoutPriority() override { return 0; }
    float MinWidth() override { return _totals[0].min; }
    float PreferredWidth() override { return _totals[0].preferred; }
    float FlexibleWidth() override { return _totals[0].flexible; }
    float MinHeight() override { return _totals[1].min; }
    float PreferredHeight() override { return _totals[1].preferred; }
    float FlexibleHeight() override { return _totals[1].flexible; }

    /// Marks it for the next rebuild.
    void SetDirty();

protected:
    // The sizes for one axis. They start at zero, so a group that has calculated nothing yet asks
    // for no room.
    struct Totals {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };

    void OnActivate() override;
    void OnDeactivate() override;
    void OnRectTransformDimensionsChange() override;
    void OnChildrenChanged() override;

    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    /// Anchors a child to the upper left and places it `position` in along the axis, sized unless negative.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1) const;

    // Plain pointers that own nothing: an entry may be used only while that child's transform is
    // alive.
    std::vector<RectTransform*> _children;
    // Index 0 is the horizontal axis and 1 the vertical, as the width and height getters above
    // rely on.
    std::array<Totals, 2> _totals;

private:
    ZQ_FIELD RectOffset _padding;
    ZQ_FIELD TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

/// Puts the children in a row or a column, sizing them from what they want when it controls their size.
class ZQ_CLASS HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    ZQ_PROPERTY float Spacing() const { return _spacing; }
    ZQ_PROPERTY void SetSpacing(float spacing);
    ZQ_PROPERTY bool ChildControlWidth() const { return _controlSize[0]; }
    ZQ_PROPERTY void SetChildControlWidth(bool control);
    ZQ_PROPERTY bool ChildControlHeight() const { return _controlSize[1]; }
    ZQ_PROPERTY void SetChildControlHeight(bool control);
    ZQ_PROPERTY bool ChildForceExpandWidth() const { return _forceExpand[0]; }
    ZQ_PROPERTY void SetChildForceExpandWidth(bool expand);
    ZQ_PROPERTY bool ChildForceExpandHeight() const { return _forceExpand[1]; }
    ZQ_PROPERTY void SetChildForceExpandHeight(bool expand);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    // Protected, so that the direction is picked by a subclass: false makes a row, true a column.
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : _isVertical(isVertical) {}

private:
    void CalculateAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    // Returns its result by value and is const, so asking about one child leaves the group's own
    // totals alone.
    Totals ChildSizes(RectTransform& child, int axis) const;

    ZQ_FIELD float _spacing = 0;
    // Indexed by axis, 0 for width and 1 for height, whichever way the group runs: in a row, index
    // 1 is still the children's height.
    ZQ_FIELD std::array<bool, 2> _controlSize = {true, true};
    ZQ_FIELD std::array<bool, 2> _forceExpand = {true, true};
    // Unlike the settings above it carries no ZQ_FIELD; its value comes from the constructor.
    bool _isVertical;
};

class ZQ_CLASS HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class ZQ_CLASS VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Puts the children in cells of one size, row by row from the upper left.
class ZQ_CLASS GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    ZQ_PROPERTY Vector2 CellSize() const { return _cellSize; }
    ZQ_PROPERTY void SetCellSize(Vector2 size);
    ZQ_PROPERTY Vector2 Spacing() const { return _spacing; }
    ZQ_PROPERTY void SetSpacing(Vector2 spacing);
    ZQ_PROPERTY Constraint GetConstraint() const { return _constraint; }
    ZQ_PROPERTY void SetConstraint(Constraint constraint);
    ZQ_PROPERTY int ConstraintCount() const { return _constraintCount; }
    ZQ_PROPERTY void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    // No field keeps the number of columns, so callers get it from here.
    int Columns() const;

    ZQ_FIELD Vector2 _cellSize = {100, 100};
    // One gap for each axis, where a row or a column needs only a single number.
    ZQ_FIELD Vector2 _spacing;
    ZQ_FIELD Constraint _constraint = Constraint::Flexible;
    ZQ_FIELD int _constraintCount = 2;
};

} // namespace Engine
