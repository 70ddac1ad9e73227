/*
 * Redraws the cameras beneath a panel into the texture held by its blur component, then has that
 * component blur and show it. The first frame sets up the components, the first capture and the uv
 * rectangle; after that each tick repeats only the capture, while `updateBlur` is set. The camera
 * to draw is passed through the blur component's `targetCameraObj`, so it must be set before each
 * render.
 */
#include "ui/popups/blur_bg_behaviour.h"

#include "host/screen.h"
#include "render/camera.h"
#include "runtime/console.h"
#include "scene/scene_object.h"
#include "ui/popups/ui_rect_utils.h"

namespace ZqFrame {

void BlurBGBehaviour::OnFirstFrame() {
    ZqBehaviour::OnFirstFrame();
    LoadBlur();
}

void BlurBGBehaviour::Tick() {
    if (updateBlur) {
        BlurBG();
    }
}

void BlurBGBehaviour::LoadBlur() {
    blurBG = GetComponent<BlurBackground>();
    if (!blurBG) {
        blurBG = sceneObject().AddComponent<BlurBackground>();
    }
    blurBG->Init();
    rawImage = GetComponent<Engine::RawImage>();
    if (!rawImage) {
        rawImage = sceneObject().AddComponent<Engine::RawImage>();
    }
    // The blur component looks up the raw image on its own object when it shows a capture, so the
    // image has to exist before `BlurBG` runs.
    rawImage->SetEnabled(true);
    BlurBG();
    // Ticks do not repeat this, so a panel that moves or changes size needs another `SetUV` to
    // show the right part.
    SetUV();
}

void BlurBGBehaviour::BlurBG() {
    if (!blurBG || !rawImage) {
        return;
    }
    // The panel is off while the cameras draw, or it would appear in its own blur. The early
    // return lies above this line and both branches below reach the switch back on.
    sceneObject().SetActive(false);
    const Engine::Ref<Engine::Canvas> canvas = rawImage->GetCanvas();
    const Engine::Ref<Engine::Camera> canvasCamera = UIRectUtils::CameraOf(canvas);
    if (canvasCamera) {
        for (const Engine::Ref<Engine::Camera>& camera : Engine::Camera::AllCameras()) {
            // Strictly lower, because the canvas's camera needs special handling: with it at depth
            // 10, cameras at 0 and 5 are drawn here, the one at 10 by `RenderCanvasCamera`, and
            // one at 12 not at all.
            if (camera->Depth() < canvasCamera->Depth()) {
                blurBG->targetCameraObj = Engine::Weak<Engine::SceneObject>(&camera->sceneObject());
                blurBG->Render();
            }
        }
        RenderCanvasCamera();
        // `Blur1` draws the camera that was set last, which `RenderCanvasCamera` has left as the
        // canvas's own.
        blurBG->Blur1();
        blurBG->isBlurred = true;
    } else {
        Engine::Console::LogError("BlurBGBehaviour: the canvas must render in screen-space-camera mode");
    }
    sceneObject().SetActive(true);
}

void BlurBGBehaviour::RenderCanvasCamera() {
    const Engine::Ref<Engine::Canvas> own = rawImage ? rawImage->GetCanvas() : nullptr;
    const Engine::Ref<Engine::Camera> canvasCamera = UIRectUtils::CameraOf(own);
    if (!canvasCamera) {
        return;
    }
    canvasCache.clear();
    for (const Engine::Ref<Engine::Canvas>& canvas : UIRectUtils::AllCanvases()) {
        // Matching canvases are remembered as they go off, so that exactly these come back on
        // after the render. The render forces a canvas update first, so the change already counts
        // in it.
        if (IsSameCameraAndAbove(own, canvas)) {
            canvasCache.push_back(canvas);
            canvas->SetEnabled(false);
        }
    }
    blurBG->targetCameraObj = Engine::Weak<Engine::SceneObject>(&canvasCamera->sceneObject());
    blurBG->Render();
    for (const Engine::Ref<Engine::Canvas>& canvas : canvasCache) {
        canvas->SetEnabled(true);
    }
}

void BlurBGBehaviour::SetUV() {
    if (rawImage) {
        rawImage->SetUvRect(
            RectTransformToViewportSpace(GetComponent<Engine::RectTransform>(), rawImage->GetCanvas()));
    }
}

void BlurBGBehaviour::SetUV2() {
    const Engine::Ref<Engine::RectTransform> rect = GetComponent<Engine::RectTransform>();
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    const Engine::Ref<Engine::Canvas> canvas = GetComponentInParent<Engine::Canvas>();
    const Engine::Ref<Engine::RectTransform> canvasRect =
        canvas ? canvas->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect || !camera || !canvasRect || !rawImage) {
        return;
    }
    const Engine::Vector2 size = rect->GetRect().Size();
    const Engine::Vector2 pivot = rect->Pivot();
    const Engine::Vector3 local = rect->LocalPosition();
    // The local position is that of the pivot, so the lower left corner lies size times pivot
    // before it: position (100, 50), size (200, 80) and pivot (0.5, 0.5) give (0, 10).
    const Engine::Vector3 corner = {local.x - size.x * pivot.x, local.y - size.y * pivot.y, 0};
    const Engine::Ref<Engine::Transform> parent = rect->Parent();
    // The corner is in the parent's space; without a parent that is already world space.
    const Engine::Vector3 world = parent ? parent->TransformPoint(corner) : corner;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Engine::Vector2 canvasSize = canvasRect->GetRect().Size();
    // The place is a share of the screen in pixels, the extent a share of the canvas in its own
    // units. A corner at pixel 480 of 1920 gives x = 0.25, and a width of 200 on a canvas 800 wide
    // gives 0.25.
    rawImage->SetUvRect({screen.x / static_cast<float>(Engine::Screen::Width()),
                         screen.y / static_cast<float>(Engine::Screen::Height()), size.x / canvasSize.x,
                         size.y / canvasSize.y});
}

bool BlurBGBehaviour::IsSameCameraAndAbove(const Engine::Ref<Engine::Canvas>& curCanvas,
                                           const Engine::Ref<Engine::Canvas>& canvas) {
    // A missing canvas on either side counts as no match, so it is not switched off.
    return curCanvas && canvas && UIRectUtils::IsSameCameraAndAbove(*curCanvas, *canvas);
}

Engine::Rect
BlurBGBehaviour::RectTransformToViewportSpace(const Engine::Ref<Engine::RectTransform>& transform,
                                              const Engine::Ref<Engine::Canvas>& canvas) {
    return UIRectUtils::RectTransformToViewportSpace(transform, canvas);
}

} // namespace ZqFrame
