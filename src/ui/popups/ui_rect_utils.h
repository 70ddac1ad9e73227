#pragma once

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"

#include <vector>

namespace ZqFrame {

/// Turns UI rectangles into viewport rectangles for the live blurs.
class ZQ_CLASS UIRectUtils {
public:
    /// (x, y, width, height) from 0 to 1 of the viewport that the canvas draws into; without a canvas, the
    /// nearest one above the element.
    static Engine::Rect RectTransformToViewportSpace(const Engine::Ref<Engine::RectTransform>& transform,
                                                     Engine::Ref<Engine::Canvas> canvas);
    /// The element fills its parent.
    static void FillRectTransform(const Engine::Ref<Engine::RectTransform>& transform);

    /// Whether `canvas` draws through the current canvas's camera, at its sorting order or above.
    ZQ_NATIVE static bool IsSameCameraAndAbove(const Engine::Canvas& current, const Engine::Canvas& canvas);
    /// Every canvas of the loaded scenes, inactive ones included.
    ZQ_NATIVE static std::vector<Engine::Ref<Engine::Canvas>> AllCanvases();
    /// The camera of a canvas that draws in screen-space-camera mode; none otherwise.
    ZQ_NATIVE static Engine::Ref<Engine::Camera> CameraOf(const Engine::Ref<Engine::Canvas>& canvas);
};

} // namespace ZqFrame
