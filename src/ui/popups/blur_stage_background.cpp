#include "ui/popups/blur_stage_background.h"

#include "core/log/log.h"
#include "scene/scene_object.h"

namespace ZqFrame {

void BlurStageBackground::OnCreate() {
    ZqBehaviour::OnCreate();
    m_tfTextureBlur = Engine::Weak<Engine::SceneObject>(&sceneObject());
}

void BlurStageBackground::OnTeardown() {
    Engine::RenderTexture::ReleaseTemporary(m_renderTexture);
    m_renderTexture = nullptr;
    if (m_rawTexture) {
        Engine::Destroy(m_rawTexture);
        m_rawTexture = nullptr;
    }
    if (m_blurMaterial) {
        Engine::Destroy(m_blurMaterial);
        m_blurMaterial = nullptr;
    }
    ZqBehaviour::OnTeardown();
}

Engine::Ref<Engine::Material> BlurStageBackground::blurMaterial() {
    if (!m_blurMaterial) {
        m_blurMaterial = BlurPasses::MakeMaterial(blurShader);
    }
    return m_blurMaterial;
}

void BlurStageBackground::setBlur(Engine::Ref<Engine::RenderTexture>& cameraRenderTexture) {
    BlurPasses{downsample, blurSize, blurIterations}.Run(cameraRenderTexture, blurMaterial());
}

void BlurStageBackground::Blur(const Engine::Ref<Engine::Camera>& camera) {
    if (!m_rawTexture) {
        m_rawTexture = BlurPasses{downsample, blurSize, blurIterations}.MakeStill();
    }
    targetCameraObj = camera;
    m_renderTexture = Engine::RenderTexture::GetTemporary(m_rawTexture->Width(), m_rawTexture->Height(), 24);
    if (!m_renderTexture) {
        Log::Error("null m_renderTexture");
        return;
    }
    if (camera) {
        BlurPasses::RenderCamera(*camera, m_renderTexture);
    }
    setBlur(m_renderTexture);
    BlurPasses::CopyToStill(m_renderTexture, *m_rawTexture);
    const Engine::Ref<Engine::SceneObject> display = m_tfTextureBlur.Lock();
    if (const Engine::Ref<Engine::RawImage> image =
            display ? display->GetComponent<Engine::RawImage>() : nullptr) {
        image->SetTexture(m_rawTexture);
    }
    Engine::RenderTexture::ReleaseTemporary(m_renderTexture);
    m_renderTexture = nullptr;
}

} // namespace ZqFrame
