/*
 * Resizes the object's own rectangle, one axis at a time, to the minimum or preferred size that
 * LayoutUtility reports. A new setting, activation or a changed rectangle only marks the layout
 * for a rebuild; the size is set later, when the layout setters call Fit.
 */
#include "canvas/content_size_fitter.h"

#include "canvas/rect_transform.h"

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _fit[0] = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    _fit[1] = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (!IsDestroyed() && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }
}

void ContentSizeFitter::OnActivate() {
    SetDirty();
}

void ContentSizeFitter::OnDeactivate() {
    // Marks directly, since SetDirty would skip the request if the component already counts as
    // inactive here.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = _fit[static_cast<std::size_t>(axis)];
    if (mode == FitMode::Unconstrained) {
        return;
    }
    RectTransform& rect = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace Engine
