/*
 * Tells the canvas when masks change and answers whether a screen point gets past them. A change
 * of state marks the hierarchy as changed; the rectangular mask also does so when it is resized or
 * moved, since its clip area depends on both.
 */
#include "canvas/mask.h"

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "render/camera.h"
#include "scene/scene_object.h"

namespace Engine {

void Mask::SetShowMaskGraphic(bool show) {
    _showMaskGraphic = show;
    if (IsActive()) {
        Canvas::MarkHierarchyChanged(sceneObject());
    }
}

// An inactive mask lets every point through; an active one accepts points inside its rectangle.
bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) {
    return !IsActive() || rectTransform().Contains(screenPoint, eventCamera.Get());
}

void Mask::OnActivate() {
    Canvas::MarkHierarchyChanged(sceneObject());
}

void Mask::OnDeactivate() {
    Canvas::MarkHierarchyChanged(sceneObject());
}

// All four corners are needed because the mask may be turned against the canvas. The result is the
// upright box around them: a 100 by 100 square turned by 45 degrees gives about 141 by 141.
Rect RectMask2D::CanvasRect(const Canvas& canvas) const {
    const Matrix4 toCanvas = canvas.transform().WorldToLocal() * transform().LocalToWorld();
    const auto corners = rectTransform().GetLocalCorners();
    Vector2 low = {1e30f, 1e30f};
    Vector2 high = {-1e30f, -1e30f};
    for (const Vector3& corner : corners) {
        const Vector3 point = toCanvas.MultiplyPoint(corner);
        low = Vector2::Min(low, {point.x, point.y});
        high = Vector2::Max(high, {point.x, point.y});
    }
    return Rect::FromMinMax(low, high);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& eventCamera) {
    return !IsActive() || rectTransform().Contains(screenPoint, eventCamera.Get());
}

void RectMask2D::OnActivate() {
    Canvas::MarkHierarchyChanged(sceneObject());
}

void RectMask2D::OnDeactivate() {
    Canvas::MarkHierarchyChanged(sceneObject());
}

void RectMask2D::OnRectTransformDimensionsChange() {
    Canvas::MarkHierarchyChanged(sceneObject());
}

void RectMask2D::OnTransformMoved() {
    Canvas::MarkHierarchyChanged(sceneObject());
}

} // namespace Engine
