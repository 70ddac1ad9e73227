#pragma once

#include "canvas/canvas.h"
#include "canvas/image.h"
#include "core/objects/zq_behaviour.h"
#include "render/camera.h"
#include "render/material.h"
#include "render/render_texture.h"
#include "ui/popups/blur_passes.h"

namespace ZqFrame {

/// A live frosted-glass panel: it renders the cameras below its canvas into a texture kept at the screen's
/// size, blurs it in place and shows the part under its own rectangle. It refreshes on request, for a time
/// or on a timer; by default it captures once, in its first frame.
class ZQ_CLASS RectBlur : public ZqBehaviour {
public:
    Engine::Ref<Engine::Shader> blurShader;
    /// Leaves the canvas's own camera out of the capture.
    bool ignoreCurrentCamera = false;
    int downsample = 1;
    float blurSize = 0;
    int blurIterations = 2;
    /// Canvases moved to the spare camera while the canvas camera renders.
    ZQ_TRANSIENT std::vector<Engine::Ref<Engine::Canvas>> canvasCache;

    /// Captures at every `interval` seconds (every frame for 0) until `duration` has passed; a duration of
    /// 0 or less runs until the next call or teardown.
    void StartUpdateBlur(float duration, float interval);
    /// One capture at this frame's late tick.
    void UpdateBlurLate();
    /// Blurs the kept texture once more without rendering.
    void BlurBG();
    void RenderCameras();
    void RenderCanvasCamera();
    void RenderCameraToTexture(const Engine::Ref<Engine::Camera>& camera);
    void Blur(const Engine::Ref<Engine::RenderTexture>& source);
    void SetUV();
    static bool IsSameCameraAndAbove(const Engine::Ref<Engine::Canvas>& curCanvas,
                                     const Engine::Ref<Engine::Canvas>& canvas);
    Engine::Ref<Engine::Camera> GetTempCamera();
    void ReleaseTexture();
    void ReleaseSwapTexture();
    static Engine::Rect RectTransformToViewportSpace(const Engine::Ref<Engine::RectTransform>& transform,
                                                     const Engine::Ref<Engine::Canvas>& canvas);

    ZQ_PROPERTY Engine::Ref<Engine::RenderTexture> texture();
    ZQ_PROPERTY Engine::Ref<Engine::RenderTexture> swapTexture();
    ZQ_PROPERTY Engine::Ref<Engine::RawImage> rawImage();
    ZQ_PROPERTY Engine::Ref<Engine::Material> blurMaterial();

protected:
    void OnFirstFrame() override;
    void LateTick() override;
    void OnTeardown() override;

private:
    Engine::Steps UpdateBlurThread(float duration, float interval);
    Engine::Ref<Engine::Canvas> OwnCanvas();

    Engine::RoutineHandle _updateBlurThread;
    bool _updateFlag = false;
    Engine::Ref<Engine::RawImage> _rawImage;
    Engine::Ref<Engine::Material> _blurMaterial;
    Engine::Ref<Engine::RenderTexture> _texture;
    Engine::Ref<Engine::RenderTexture> _swapTexture;
    Engine::Weak<Engine::Camera> _copyedCamera;
};

} // namespace ZqFrame
