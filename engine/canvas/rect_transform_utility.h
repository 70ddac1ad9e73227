#pragma once

#include "canvas/rect_transform.h"
#include "render/camera.h"

namespace Engine {

/// Screen points against UI rectangles, for scripts. A camera of none means a screen overlay.
class ZQ_CLASS RectTransformUtility {
public:
    static bool RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                             const Ref<Camera>& cam) {
        return rect->Contains(screenPoint, cam.Get());
    }
    /// The point in the rectangle's own space; false, and zero, when its ray misses the rectangle's plane.
    static bool ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                   const Ref<Camera>& cam, Vector2& localPoint) {
        localPoint = {};
        return rect->ScreenPointToLocal(screenPoint, cam.Get(), localPoint);
    }
    /// Where the camera shows a world point, in pixels; an overlay's world is the screen itself.
    static Vector2 WorldToScreenPoint(const Ref<Camera>& cam, Vector3 worldPoint) {
        const Vector3 screen = cam ? cam->WorldToScreenPoint(worldPoint) : worldPoint;
        return {screen.x, screen.y};
    }
};

} // namespace Engine
