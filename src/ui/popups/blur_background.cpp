/*
 * Two capture routes share one material, one completion callback and the borrowed texture in
 * `m_renderTexture`. `Blur` borrows that texture for a single call and leaves its result in the
 * still texture, whereas `Blur1` keeps it from call to call and shows it directly. `Init` comes
 * before the first capture, since the material is built from the shader it loads. The still also
 * sets the size of the texture that `Blur1` borrows, so both routes create it first.
 */
#include "ui/popups/blur_background.h"

#include "assets/handles/loaded_asset.h"
#include "assets/service/i_asset_service.h"
#include "assets/shaders/shader_manager.h"
#include "canvas/canvas.h"
#include "canvas/image.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace ZqFrame {
namespace {

constexpr int CaptureDepth = 24;
constexpr float DefaultBlurSize = 2;
constexpr int DefaultIterations = 4;

} // namespace

void BlurBackground::OnCreate() {
    ZqBehaviour::OnCreate();
    // The display is this very object, so switching the display off also switches off the
    // component that captures.
    m_tfTextureBlur = Engine::Weak<Engine::SceneObject>(&sceneObject());
}

void BlurBackground::OnTeardown() {
    // The texture from the pool, the still and the material are this component's to give back; the
    // backup belongs to whoever put it on the display, so only the reference is dropped.
    BlurPasses::Release(m_renderTexture, m_rawTexture, m_blurMaterial);
    backupTexture = nullptr;
    ZqBehaviour::OnTeardown();
}

void BlurBackground::Init() {
    if (!customParam) {
        blurSize = DefaultBlurSize;
        blurIterations = DefaultIterations;
    }
    // Cleared first, so a missing service or a failed load leaves no shader. Captures then still
    // run, but unblurred.
    blurShader = nullptr;
    if (const Engine::Ref<IAssetService> assets = Services::GetService<IAssetService>()) {
        const Engine::Ref<LoadedAsset> loaded = assets->LoadAssetSync(
            std::string(ShaderManager::ShaderBundle), std::string(ShaderManager::BlurShader),
            Engine::TypeOf<Engine::Shader>(), false);
        blurShader = loaded ? loaded->Asset().As<Engine::Shader>() : nullptr;
    }
    if (!blurShader) {
        Log::Error("Init blurShader == null");
    }
}

Engine::Ref<Engine::Material> BlurBackground::blurMaterial() {
    // A material once made is kept, even if `Init` later loads the shader again. A failed attempt
    // is not remembered, so the next capture tries again and logs again.
    if (!m_blurMaterial) {
        m_blurMaterial = BlurPasses::MakeMaterial(blurShader);
    }
    return m_blurMaterial;
}

Engine::Ref<Engine::RawImage> BlurBackground::Display() const {
    const Engine::Ref<Engine::SceneObject> display = m_tfTextureBlur.Lock();
    return display ? display->GetComponent<Engine::RawImage>() : nullptr;
}

void BlurBackground::MakeStill() {
    // The size is settled at the first capture; a later change of `downsample` or of the screen
    // does not resize the still.
    if (m_rawTexture) {
        return;
    }
    m_rawTexture = Passes().MakeStill();
}

void BlurBackground::CollectCameras() {
    cameras.clear();
    const Engine::Ref<Engine::RawImage> image = GetComponent<Engine::RawImage>();
    const Engine::Ref<Engine::Canvas> canvas = image ? image->GetCanvas() : nullptr;
    const Engine::Ref<Engine::Camera> canvasCamera =
        canvas && canvas->GetRenderMode() == Engine::RenderMode::ScreenSpaceCamera
            ? canvas->WorldCamera().Lock()
            : nullptr;
    if (!canvasCamera) {
        return;
    }
    for (const Engine::Ref<Engine::Camera>& camera : Engine::Camera::AllCameras()) {
        // The canvas's own camera counts too: with it at depth 5, cameras at 0 and 5 are taken and
        // one at 6 is not. A camera with a target texture draws there and not to the screen, so it
        // is left out.
        if (camera->sceneObject().ActiveInHierarchy() && camera->Depth() <= canvasCamera->Depth() &&
            !camera->TargetTexture()) {
            cameras.push_back(camera);
        }
    }
    // The cameras draw one after another into the same texture, so the lowest must come first;
    // equal depths keep the order in which the engine lists them.
    std::ranges::stable_sort(cameras, {},
                             [](const Engine::Ref<Engine::Camera>& camera) { return camera->Depth(); });
}

void BlurBackground::Blur() {
    MakeStill();
    CollectCameras();
    const Engine::Ref<Engine::RawImage> display = Display();
    // The callback runs inside the capture, before the still has been filled. If the capture fails
    // it does not run, and the display keeps its old texture.
    const bool captured =
        Passes().CaptureStill(cameras, m_renderTexture, *m_rawTexture, blurMaterial(), [this] {
            if (m_delegateBlurComplete) {
                m_delegateBlurComplete(m_param);
            }
        });
    if (captured && display) {
        display->SetTexture(m_rawTexture);
    }
}

void BlurBackground::Blur(const BlurComplete& callback, const Engine::Ref<Engine::Object>& param) {
    // Callback and parameter stay set, so later calls of `Blur()` and `Blur1` run them as well.
    m_delegateBlurComplete = callback;
    m_param = param;
    if (const Engine::Ref<Engine::SceneObject> display = m_tfTextureBlur.Lock()) {
        display->SetActive(false);
    }
    Blur();
}

void BlurBackground::Blur1() {
    MakeStill();
    if (!m_renderTexture) {
        m_renderTexture =
            Engine::RenderTexture::GetTemporary(m_rawTexture->Width(), m_rawTexture->Height(), CaptureDepth);
    }
    const Engine::Ref<Engine::SceneObject> target = targetCameraObj.Lock();
    const Engine::Ref<Engine::Camera> camera = target ? target->GetComponent<Engine::Camera>() : nullptr;
    // Without a target camera nothing new is drawn, and the passes below work on what the held
    // texture already contains.
    if (camera && m_renderTexture) {
        BlurPasses::RenderTarget(*camera, m_renderTexture);
    }
    if (!m_renderTexture) {
        return;
    }
    // The passes may swap the held texture for another from the pool, so the display has to be
    // given the new one after this call.
    Blur(m_renderTexture);
    const Engine::Ref<Engine::RawImage> display = Display();
    if (display) {
        // What the display showed before the first of these captures; later ones show the held texture,
        // whose earlier copies are back in the pool.
        const Engine::Ref<Engine::Texture> shown = display->GetTexture();
        // Say the display shows picture A: the first call backs up A and shows the capture. The
        // second call finds that capture on display and leaves A as the backup.
        if (!shown || !shown.As<Engine::RenderTexture>() || shown.Get() != _shownCapture.Lock().Get()) {
            backupTexture = shown;
        }
        display->SetTexture(m_renderTexture);
        _shownCapture = m_renderTexture;
    }
    if (m_delegateBlurComplete) {
        m_delegateBlurComplete(m_param);
    }
}

void BlurBackground::Render() {
    const Engine::Ref<Engine::SceneObject> target = targetCameraObj.Lock();
    const Engine::Ref<Engine::Camera> camera = target ? target->GetComponent<Engine::Camera>() : nullptr;
    // The held texture comes from `Blur1`, so calls before the first `Blur1` draw nothing.
    if (!camera || !m_renderTexture) {
        return;
    }
    BlurPasses::RenderTarget(*camera, m_renderTexture);
}

void BlurBackground::Blur(Engine::Ref<Engine::RenderTexture>& cameraRenderTexture) {
    Passes().Run(cameraRenderTexture, blurMaterial());
}

void BlurBackground::UnBlur() {
    if (const Engine::Ref<Engine::RawImage> display = Display()) {
        // The held texture is not given back here; the next `Blur1` draws into it again and takes
        // a new backup.
        display->SetTexture(backupTexture);
    }
}

void BlurBackground::Show() {
    if (const Engine::Ref<Engine::SceneObject> display = m_tfTextureBlur.Lock()) {
        display->SetActive(true);
    }
    if (const Engine::Ref<Engine::SceneObject> target = targetCameraObj.Lock()) {
        target->SetActive(false);
    }
}

void BlurBackground::Hide() {
    sceneObject().SetActive(false);
    if (const Engine::Ref<Engine::SceneObject> target = targetCameraObj.Lock()) {
        target->SetActive(true);
    }
}

} // namespace ZqFrame
