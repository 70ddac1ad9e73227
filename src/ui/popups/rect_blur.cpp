/*
 * Captures what lies behind a panel, blurs it and shows it through the panel's image. Requests
 * just raise a flag, from a direct call or from the refresh routine, and the late tick does the
 * work in a fixed order: render the cameras, blur, set the UVs. The main texture, the swap texture
 * and the material are created when first asked for and replaced or released here.
 */
#include "ui/popups/rect_blur.h"

#include "host/screen.h"
#include "runtime/console.h"
#include "scene/scene_object.h"
#include "scene/time.h"
#include "ui/popups/ui_rect_utils.h"

namespace ZqFrame {
namespace {

constexpr int TextureDepth = 24;
constexpr float FirstFrameDuration = 0.001f;

} // namespace

// A refresh started before the first frame is left running, as the default single capture would
// otherwise replace it. With a duration of 0.001 s, a resume one 16 ms frame later already finds
// the time over, so the routine makes one request.
void RectBlur::OnFirstFrame() {
    ZqBehaviour::OnFirstFrame();
    if (!_updateBlurThread || _updateBlurThread->IsDone()) {
        StartUpdateBlur(FirstFrameDuration, 0);
    }
}

// Requests made within a frame collapse into one capture, since the flag is cleared once at the
// end. Blurring must follow rendering because it works in place on the same texture.
void RectBlur::LateTick() {
    if (!_updateFlag) {
        return;
    }
    RenderCameras();
    Blur(texture());
    SetUV();
    _updateFlag = false;
}

void RectBlur::OnTeardown() {
    ReleaseTexture();
    // The material was created by `blurMaterial`, so this object destroys it.
    if (_blurMaterial) {
        Engine::Destroy(_blurMaterial);
        _blurMaterial = nullptr;
    }
    ZqBehaviour::OnTeardown();
}

// Stopping the old routine first keeps two refresh loops from running with different intervals.
void RectBlur::StartUpdateBlur(float duration, float interval) {
    if (_updateBlurThread) {
        StopRoutine(_updateBlurThread);
    }
    _updateBlurThread = StartRoutine(UpdateBlurThread(duration, interval));
}

// The time is tested after the wait, so even the shortest duration yields one request. Real time
// is used, which the game's time scale does not affect. The swap texture is needed just while
// blurring, so a timed run gives it back at its end, while the blurred result stays on screen.
Engine::Steps RectBlur::UpdateBlurThread(float duration, float interval) {
    const float start = Engine::Time::RealtimeSinceStartup();
    while (true) {
        UpdateBlurLate();
        if (interval > 0) {
            co_yield Engine::WaitSeconds(interval);
        } else {
            co_yield Engine::NextFrame;
        }
        if (duration > 0 && Engine::Time::RealtimeSinceStartup() >= start + duration) {
            ReleaseSwapTexture();
            co_return;
        }
    }
}

void RectBlur::UpdateBlurLate() {
    _updateFlag = true;
}

void RectBlur::BlurBG() {
    Blur(texture());
}

Engine::Ref<Engine::Canvas> RectBlur::OwnCanvas() {
    const Engine::Ref<Engine::RawImage> image = rawImage();
    return image ? image->GetCanvas() : nullptr;
}

void RectBlur::RenderCameras() {
    const Engine::Ref<Engine::Canvas> canvas = OwnCanvas();
    const Engine::Ref<Engine::Camera> canvasCamera = UIRectUtils::CameraOf(canvas);
    if (!canvas || canvas->GetRenderMode() != Engine::RenderMode::ScreenSpaceCamera) {
        Engine::Console::LogError("RectBlur: the canvas must render in screen-space-camera mode");
        return;
    }
    // Takes the cameras that draw to the screen before the canvas camera. With the canvas camera
    // at depth 5, a camera at depth 0 is captured and one at 8 is not. The canvas camera itself is
    // left to `RenderCanvasCamera`, which has to hide some canvases first.
    for (const Engine::Ref<Engine::Camera>& camera : Engine::Camera::AllCameras()) {
        if (camera != canvasCamera && !camera->TargetTexture() &&
            (!canvasCamera || camera->Depth() < canvasCamera->Depth())) {
            RenderCameraToTexture(camera);
        }
    }
    if (!ignoreCurrentCamera) {
        RenderCanvasCamera();
    }
}

void RectBlur::RenderCameraToTexture(const Engine::Ref<Engine::Camera>& camera) {
    if (!camera) {
        return;
    }
    BlurPasses::RenderTarget(*camera, texture());
}

// Renders the canvas camera without the canvases that `IsSameCameraAndAbove` picks. They are lent
// to a disabled spare camera for the one render and then handed back, so `canvasCache` must stay
// untouched between the two loops.
void RectBlur::RenderCanvasCamera() {
    const Engine::Ref<Engine::Canvas> own = OwnCanvas();
    const Engine::Ref<Engine::Camera> canvasCamera = UIRectUtils::CameraOf(own);
    if (!own || !canvasCamera) {
        return;
    }
    canvasCache.clear();
    const Engine::Ref<Engine::Camera> spare = GetTempCamera();
    spare->SetEnabled(false);
    for (const Engine::Ref<Engine::Canvas>& canvas : UIRectUtils::AllCanvases()) {
        if (IsSameCameraAndAbove(own, canvas)) {
            canvasCache.push_back(canvas);
            canvas->SetWorldCamera(spare);
        }
    }
    RenderCameraToTexture(canvasCamera);
    // The picked canvases shared this camera, so one value restores them all.
    for (const Engine::Ref<Engine::Canvas>& canvas : canvasCache) {
        canvas->SetWorldCamera(canvasCamera);
    }
    // The canvases go back in front of their camera before anything measures them.
    Engine::Canvas::ForceUpdateCanvases();
}

// Builds the passes from the current fields, so changed blur settings apply from the next call.
// The result ends in `source`, and the swap texture is scratch space.
void RectBlur::Blur(const Engine::Ref<Engine::RenderTexture>& source) {
    BlurPasses{downsample, blurSize, blurIterations}.RunInPlace(source, swapTexture(), blurMaterial());
}

void RectBlur::SetUV() {
    const Engine::Ref<Engine::RawImage> image = rawImage();
    if (!image) {
        return;
    }
    // The texture spans the whole screen, so the image has to sample just the part behind its own
    // rectangle.
    image->SetUvRect(RectTransformToViewportSpace(GetComponent<Engine::RectTransform>(), image->GetCanvas()));
    // An image that starts disabled is first shown here, once its texture has been drawn.
    if (!image->Enabled()) {
        image->SetEnabled(true);
    }
}

bool RectBlur::IsSameCameraAndAbove(const Engine::Ref<Engine::Canvas>& curCanvas,
                                    const Engine::Ref<Engine::Canvas>& canvas) {
    return curCanvas && canvas && UIRectUtils::IsSameCameraAndAbove(*curCanvas, *canvas);
}

// The spare camera is a child of this object and so goes away with it. The weak reference then
// reads as empty, and the next call makes a new camera.
Engine::Ref<Engine::Camera> RectBlur::GetTempCamera() {
    if (const Engine::Ref<Engine::Camera> spare = _copyedCamera.Lock()) {
        return spare;
    }
    const Engine::Ref<Engine::SceneObject> object = Engine::New<Engine::SceneObject>("RectBlurCamera");
    object->transform().SetParent(Engine::Ref<Engine::Transform>(transform()), false);
    const Engine::Ref<Engine::Camera> spare = object->AddComponent<Engine::Camera>();
    spare->SetEnabled(false);
    _copyedCamera = spare;
    return spare;
}

// This getter may allocate: a change of screen width or `downsample` that alters the shrunk width
// swaps the texture for a new one and hands it to the image.
Engine::Ref<Engine::RenderTexture> RectBlur::texture() {
    const BlurPasses passes{downsample, blurSize, blurIterations};
    const int width = passes.Shrink(Engine::Screen::Width());
    if (_texture && _texture->Width() == width) {
        return _texture;
    }
    ReleaseTexture();
    _texture =
        Engine::RenderTexture::GetTemporary(width, passes.Shrink(Engine::Screen::Height()), TextureDepth);
    _texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    if (const Engine::Ref<Engine::RawImage> image = rawImage()) {
        image->SetTexture(_texture);
    }
    return _texture;
}

Engine::Ref<Engine::RenderTexture> RectBlur::swapTexture() {
    const Engine::Ref<Engine::RenderTexture> main = texture();
    if (_swapTexture && _swapTexture->Width() == main->Width()) {
        return _swapTexture;
    }
    ReleaseSwapTexture();
    // The scratch texture copies the main texture's dimensions, so it is replaced when the main
    // width changes.
    _swapTexture = Engine::RenderTexture::GetTemporary(main->Width(), main->Height(), main->Depth());
    _swapTexture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    return _swapTexture;
}

Engine::Ref<Engine::RawImage> RectBlur::rawImage() {
    if (!_rawImage) {
        _rawImage = GetComponent<Engine::RawImage>();
    }
    return _rawImage;
}

Engine::Ref<Engine::Material> RectBlur::blurMaterial() {
    if (!_blurMaterial && blurShader) {
        _blurMaterial = Engine::New<Engine::Material>(blurShader);
    }
    return _blurMaterial;
}

void RectBlur::ReleaseTexture() {
    if (_texture) {
        // The image lets go of the texture before it returns to the pool, where it may be handed
        // to another user.
        if (const Engine::Ref<Engine::RawImage> image = rawImage()) {
            image->SetTexture(nullptr);
        }
        Engine::RenderTexture::ReleaseTemporary(_texture);
        _texture = nullptr;
    }
    ReleaseSwapTexture();
}

void RectBlur::ReleaseSwapTexture() {
    if (_swapTexture) {
        Engine::RenderTexture::ReleaseTemporary(_swapTexture);
        _swapTexture = nullptr;
    }
}

Engine::Rect RectBlur::RectTransformToViewportSpace(const Engine::Ref<Engine::RectTransform>& transform,
                                                    const Engine::Ref<Engine::Canvas>& canvas) {
    return UIRectUtils::RectTransformToViewportSpace(transform, canvas);
}

} // namespace ZqFrame
