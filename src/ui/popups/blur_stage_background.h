#pragma once

#include "canvas/image.h"
#include "core/objects/zq_behaviour.h"
#include "render/camera.h"
#include "render/material.h"
#include "render/texture_2d.h"
#include "ui/popups/blur_passes.h"

namespace ZqFrame {

/// A blurred still of one camera, for scripts: `Blur` captures it once into the raw image on this object.
class ZQ_CLASS BlurStageBackground : public ZqBehaviour {
public:
    /// The camera of the last capture.
    Engine::Weak<Engine::Camera> targetCameraObj;
    int downsample = 1;
    float blurSize = 0;
    int blurIterations = 2;
    /// Set in the template.
    Engine::Ref<Engine::Shader> blurShader;

    void Blur(const Engine::Ref<Engine::Camera>& camera);
    /// The blur passes over a capture texture; the reference ends on the output.
    void setBlur(Engine::Ref<Engine::RenderTexture>& cameraRenderTexture);

    ZQ_PROPERTY Engine::Ref<Engine::Material> blurMaterial();

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    Engine::Weak<Engine::SceneObject> m_tfTextureBlur;
    Engine::Ref<Engine::RenderTexture> m_renderTexture;
    Engine::Ref<Engine::Material> m_blurMaterial;
    Engine::Ref<Engine::Texture2D> m_rawTexture;
};

} // namespace ZqFrame
