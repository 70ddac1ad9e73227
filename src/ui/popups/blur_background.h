#pragma once

#include "canvas/image.h"
#include "core/objects/zq_behaviour.h"
#include "render/camera.h"
#include "render/material.h"
#include "render/render_texture.h"
#include "render/shader.h"
#include "render/texture_2d.h"
#include "ui/popups/blur_passes.h"

namespace ZqFrame {

/// The blurred still behind pop-ups. `Blur` captures every camera up to its canvas's camera into one still
/// texture; `Blur1` captures the target camera into a texture that it keeps and shows, for a panel that
/// re-blurs itself.
class ZQ_CLASS BlurBackground : public ZqBehaviour {
public:
    using BlurComplete = Engine::Delegate<void(Engine::Ref<Engine::Object>), struct BlurCompleteTag>;

    /// The camera that `Render` and `Blur1` capture and that `Show` and `Hide` switch off and on.
    Engine::Weak<Engine::SceneObject> targetCameraObj;
    /// Keeps the authored blur strength at `Init`.
    bool customParam = false;
    int downsample = 1;
    float blurSize = 0;
    int blurIterations = 2;
    Engine::Ref<Engine::Shader> blurShader;
    /// Set by the pop-up backgrounds after each capture.
    bool isBlurred = false;
    /// The cameras of the last capture, in rising depth.
    ZQ_TRANSIENT std::vector<Engine::Ref<Engine::Camera>> cameras;

    /// Blur size 2 and four iterations unless `customParam`; loads the blur shader now.
    void Init();
    /// Captures, blurs and shows the cameras up to its canvas's camera, once.
    void Blur();
    /// The same, with the display switched off until the caller shows it, and the callback run with `param`.
    void Blur(const BlurComplete& callback, const Engine::Ref<Engine::Object>& param);
    /// Captures the target camera into the kept texture, blurs it and shows it.
    void Blur1();
    /// Draws the target camera once more into the kept texture.
    void Render();
    /// The blur passes over a capture texture; the reference ends on the output.
    void Blur(Engine::Ref<Engine::RenderTexture>& cameraRenderTexture);
    /// The display shows what it showed before `Blur1`.
    void UnBlur();
    void Show();
    void Hide();
    void GetCurRenderTexture() {}

    ZQ_PROPERTY Engine::Ref<Engine::Material> blurMaterial();
    /// The still texture; none before the first capture.
    ZQ_PROPERTY const Engine::Ref<Engine::Texture2D>& RawTexture() const { return m_rawTexture; }

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    BlurPasses Passes() const { return {downsample, blurSize, blurIterations}; }
    void MakeStill();
    void CollectCameras();
    Engine::Ref<Engine::RawImage> Display() const;

    Engine::Weak<Engine::SceneObject> m_tfTextureBlur;
    BlurComplete m_delegateBlurComplete;
    Engine::Ref<Engine::Object> m_param;
    Engine::Ref<Engine::RenderTexture> m_renderTexture;
    Engine::Ref<Engine::Material> m_blurMaterial;
    Engine::Ref<Engine::Texture> backupTexture;
    Engine::Ref<Engine::Texture2D> m_rawTexture;
    /// The held texture as `Blur1` last showed it.
    Engine::Weak<Engine::Texture> _shownCapture;
};

} // namespace ZqFrame
