#pragma once

#include "canvas/canvas.h"
#include "canvas/image.h"
#include "core/objects/zq_behaviour.h"
#include "ui/popups/blur_background.h"

namespace ZqFrame {

/// A live blurred panel: every frame it blurs the cameras beneath its canvas into its own raw image, and
/// shows the part under its rectangle.
class ZQ_CLASS BlurBGBehaviour : public ZqBehaviour {
public:
    Engine::Ref<Engine::RawImage> rawImage;
    Engine::Ref<BlurBackground> blurBG;
    /// Blurs again every frame.
    bool updateBlur = true;
    /// Canvases switched off while the canvas camera renders.
    ZQ_TRANSIENT std::vector<Engine::Ref<Engine::Canvas>> canvasCache;

    void LoadBlur();
    void BlurBG();
    void SetUV();
    /// The uv rectangle from the rectangle's place on the screen as the main camera sees it.
    void SetUV2();
    void RenderCanvasCamera();
    static bool IsSameCameraAndAbove(const Engine::Ref<Engine::Canvas>& curCanvas,
                                     const Engine::Ref<Engine::Canvas>& canvas);
    static Engine::Rect RectTransformToViewportSpace(const Engine::Ref<Engine::RectTransform>& transform,
                                                     const Engine::Ref<Engine::Canvas>& canvas);

protected:
    void OnFirstFrame() override;
    void Tick() override;
};

} // namespace ZqFrame
