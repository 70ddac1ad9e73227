#pragma once

#include "canvas/rect_transform.h"

namespace ZqFrame::Item {

/// Puts a child rectangle at a point of its parent's mesh space, which runs from the parent's pivot: the
/// child is anchored at that pivot, so that its anchored position is the point.
inline void PlaceAtMeshPoint(Engine::RectTransform& child, const Engine::RectTransform& parent,
                             Engine::Vector2 point) {
    child.SetAnchorMin(parent.Pivot());
    child.SetAnchorMax(parent.Pivot());
    child.SetAnchoredPosition(point);
}

} // namespace ZqFrame::Item
