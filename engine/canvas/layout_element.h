#pragma once

#include "canvas/ui_behaviour.h"

namespace Engine {

class RectTransform;

/// What a component says about the size that its object wants in a layout. -1 means no opinion.
class ZQ_CLASS ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() = 0;
    virtual float PreferredWidth() = 0;
    virtual float FlexibleWidth() = 0;
    virtual float MinHeight() = 0;
    virtual float PreferredHeight() = 0;
    virtual float FlexibleHeight() = 0;
    /// Of two opinions, the higher priority's holds.
    virtual int LayoutPriority() = 0;
};

/// A component that sizes and places rectangles: its own, or its children's.
class ZQ_CLASS ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// Sizes that override what the other components of its object want, or keep the object out of layouts.
class ZQ_CLASS LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    ZQ_PROPERTY bool IgnoreLayout() const { return _ignoreLayout; }
    ZQ_PROPERTY void SetIgnoreLayout(bool ignore);
    float MinWidth() override { return _minWidth; }
    ZQ_PROPERTY ZQ_NAME("minWidth") void SetMinWidth(float value) { Set(_minWidth, value); }
    float PreferredWidth() override { return _preferredWidth; }
    ZQ_PROPERTY ZQ_NAME("preferredWidth") void SetPreferredWidth(float value) { Set(_preferredWidth, value); }
    float FlexibleWidth() override { return _flexibleWidth; }
    ZQ_PROPERTY ZQ_NAME("flexibleWidth") void SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
    float MinHeight() override { return _minHeight; }
    ZQ_PROPERTY ZQ_NAME("minHeight") void SetMinHeight(float value) { Set(_minHeight, value); }
    float PreferredHeight() override { return _preferredHeight; }
    ZQ_PROPERTY ZQ_NAME("preferredHeight") void SetPreferredHeight(float value) { Set(_preferredHeight, value); }
    float FlexibleHeight() override { return _flexibleHeight; }
    ZQ_PROPERTY ZQ_NAME("flexibleHeight") void SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }
    int LayoutPriority() override { return _layoutPriority; }
    ZQ_PROPERTY ZQ_NAME("layoutPriority") void SetLayoutPriority(int priority);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Set(float& field, float value);
    void MarkDirty();

    ZQ_FIELD bool _ignoreLayout = false;
    ZQ_FIELD float _minWidth = -1;
    ZQ_FIELD float _minHeight = -1;
    ZQ_FIELD float _preferredWidth = -1;
    ZQ_FIELD float _preferredHeight = -1;
    ZQ_FIELD float _flexibleWidth = -1;
    ZQ_FIELD float _flexibleHeight = -1;
    ZQ_FIELD int _layoutPriority = 1;
};

/// Reads the sizes that the components of an object want, axis 0 across and 1 up.
class ZQ_CLASS LayoutUtility {
public:
    static float GetMinSize(RectTransform& rect, int axis);
    static float GetPreferredSize(RectTransform& rect, int axis);
    static float GetFlexibleSize(RectTransform& rect, int axis);
    static float GetMinWidth(RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(RectTransform& rect) { return GetPreferredSize(rect, 1); }
    /// Whether a layout group leaves the object alone.
    static bool IsIgnored(RectTransform& rect);
};

/// Brings layouts up to date: those marked, before the canvases draw, or one at once.
class ZQ_CLASS LayoutRebuilder {
public:
    /// Marks the outermost layout above the rectangle that it belongs to.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out the rectangle and all below it now: sizes asked bottom up, then set top down, across
    /// first.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Runs what was marked; the canvases call it every frame.
    ZQ_NATIVE static void RebuildMarked();
};

} // namespace Engine
