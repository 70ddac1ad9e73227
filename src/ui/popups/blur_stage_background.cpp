/*
 * Captures a blurred still of a camera and puts it into the raw image on its own object, keeping
 * the texture, material and capture target in fields for reuse until teardown releases them.
 */
#include "ui/popups/blur_stage_background.h"

#include "scene/scene_object.h"

namespace ZqFrame {

void BlurStageBackground::OnCreate() {
    ZqBehaviour::OnCreate();
    m_tfTextureBlur = Engine::Weak<Engine::SceneObject>(&sceneObject());
}

void BlurStageBackground::OnTeardown() {
    BlurPasses::Release(m_renderTexture, m_rawTexture, m_blurMaterial);
    ZqBehaviour::OnTeardown();
}

Engine::Ref<Engine::Material> BlurStageBackground::blurMaterial() {
    // A material that came back empty is asked for again on the next call.
    if (!m_blurMaterial) {
        m_blurMaterial = BlurPasses::MakeMaterial(blurShader);
    }
    return m_blurMaterial;
}

void BlurStageBackground::setBlur(Engine::Ref<Engine::RenderTexture>& cameraRenderTexture) {
    BlurPasses{downsample, blurSize, blurIterations}.Run(cameraRenderTexture, blurMaterial());
}

void BlurStageBackground::Blur(const Engine::Ref<Engine::Camera>& camera) {
    const BlurPasses passes{downsample, blurSize, blurIterations};
    if (!m_rawTexture) {
        m_rawTexture = passes.MakeStill();
    }
    targetCameraObj = camera;
    const std::vector<Engine::Ref<Engine::Camera>> captured =
        camera ? std::vector{camera} : std::vector<Engine::Ref<Engine::Camera>>{};
    // When the capture reports failure, this call does not touch the raw image, and m_rawTexture
    // stays for the next one.
    if (!passes.CaptureStill(captured, m_renderTexture, *m_rawTexture, blurMaterial())) {
        return;
    }
    const Engine::Ref<Engine::SceneObject> display = m_tfTextureBlur.Lock();
    if (const Engine::Ref<Engine::RawImage> image =
            display ? display->GetComponent<Engine::RawImage>() : nullptr) {
        image->SetTexture(m_rawTexture);
    }
}

} // namespace ZqFrame
