/*
 * Lays out a grid of small images under one canvas and compares a forced canvas update after
 * moving a single image with one after moving them all. A full frame runs before the measurement,
 * so that the first layout of the new objects is not part of it.
 */
#include "canvas/canvas.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "host/window.h"
#include "measure.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"

#include <benchmark/benchmark.h>

namespace Bench {
namespace {

using namespace Engine;

constexpr int Count = 2'000;

/// A frame's canvas update with one of 2,000 images moved, against the same with all of them moved.
Comparison MeasureCanvas() {
    Window::EnsureOpen(720, 1280);
    auto root = New<SceneObject>("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    std::vector<Ref<RectTransform>> rects;
    for (int i = 0; i < Count; ++i) {
        auto object = New<SceneObject>("Image", root->transform());
        auto rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta({8, 8});
        // 80 images to a row, 9 units apart and 8 wide: image 85 sits at (45, 9).
        rect->SetAnchoredPosition({static_cast<float>(i % 80) * 9, static_cast<float>(i / 80) * 9});
        object->AddComponent<Image>();
        rects.push_back(rect);
    }
    FrameLoop::RunFrame();
    float offset = 0;
    const auto move = [&](int first, int count) {
        // Switches between 0 and 1 from call to call; image 1,000 belongs to both ranges and so
        // moves each time.
        offset = offset == 0 ? 1.0f : 0.0f;
        for (int i = first; i < first + count; ++i) {
            rects[static_cast<std::size_t>(i)]->SetAnchoredPosition(
                {static_cast<float>(i % 80) * 9 + offset, static_cast<float>(i / 80) * 9});
        }
        Canvas::ForceUpdateCanvases();
    };
    return Compare(1, [&] { move(Count / 2, 1); }, [&] { move(0, Count); });
}

const bool registered = Register("canvas", MeasureCanvas);

} // namespace
} // namespace Bench
